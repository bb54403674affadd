#include "tests/e2e/game_run.h"

#include <png.h>

#include "tests/e2e/game_process.h"

Outcome runGame(const ScopedTempDir& dir, const std::vector<std::string>& settings,
                const std::vector<std::string>& args) {
    GameProcess game(dir.path(), settings, kRunLimitSeconds, args);
    const int status = game.wait();
    return {status, game.errors() + (game.timedOut() ? "(killed: it did not end)\n" : "")};
}

Picture readPng(const std::string& path) {
    Picture picture;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str()))
        return picture;
    image.format = PNG_FORMAT_RGB;
    picture.rgb.resize(PNG_IMAGE_SIZE(image));
    if (png_image_finish_read(&image, nullptr, picture.rgb.data(), 0, nullptr)) {
        picture.width = image.width;
        picture.height = image.height;
    }
    return picture;
}

#include "host/pngwrite.h"

#include <fcntl.h>
#include <png.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace host {

namespace {

// A new file beside `path`, under a name of this process that no file has,
// made as an ordinary new file is (mode 0666 less the umask). Null, with
// errno set, when it cannot be made.
std::FILE* openBeside(const std::string& path, std::string& name) {
    static std::atomic<unsigned> serial{0};
    int descriptor;
    do {
        name = path + "." + std::to_string(getpid()) + "-" + std::to_string(serial++) + ".tmp";
        descriptor = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    } while (descriptor < 0 && errno == EEXIST);
    if (descriptor < 0)
        return nullptr;
    std::FILE* file = fdopen(descriptor, "wb");
    if (!file) {
        const int error = errno;
        close(descriptor);
        unlink(name.c_str());
        errno = error;
    }
    return file;
}

// Writes the picture to a temporary file beside `path` and renames it over
// `path` once it is complete, so a failed write leaves whatever was there and
// removes only the temporary file. A target that exists and is no regular
// file (a device such as /dev/full, a pipe) is written in place instead: a
// rename would put a file where the device was. It is never removed.
bool writeImage(const char* path, png_image& image, const void* pixels, const void* colourMap) {
    struct stat target;
    const bool inPlace = stat(path, &target) == 0 && !S_ISREG(target.st_mode);
    std::string temporary;
    std::FILE* file = inPlace ? std::fopen(path, "wb") : openBeside(path, temporary);
    if (!file) {
        std::fprintf(stderr, "%s: %s\n", path, std::strerror(errno));
        png_image_free(&image);
        return false;
    }
    std::string failure;
    if (!png_image_write_to_stdio(&image, file, 0, pixels, 0, colourMap))
        failure = image.message;
    png_image_free(&image);
    if (std::fflush(file) != 0 && failure.empty())
        failure = std::strerror(errno);
    if (std::fclose(file) != 0 && failure.empty())
        failure = std::strerror(errno);
    if (!inPlace && failure.empty() && std::rename(temporary.c_str(), path) != 0)
        failure = std::strerror(errno);
    if (failure.empty())
        return true;
    if (!inPlace)
        std::remove(temporary.c_str());
    std::fprintf(stderr, "%s: %s\n", path, failure.c_str());
    return false;
}

}  // namespace
bool writePalettePng(const char* path, unsigned width, unsigned height, const uint8_t* pixels,
                     const Colour* palette) {
    std::array<png_byte, 256 * 3> colourMap;
    for (size_t i = 0; i < 256; ++i) {
        colourMap[i * 3] = palette[i].r;
        colourMap[i * 3 + 1] = palette[i].g;
        colourMap[i * 3 + 2] = palette[i].b;
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = width;
    image.height = height;
    image.format = PNG_FORMAT_RGB_COLORMAP;
    image.colormap_entries = 256;
    return writeImage(path, image, pixels, colourMap.data());
}

bool writeRgbPng(const char* path, unsigned width, unsigned height, const uint8_t* pixels,
                 const Colour* palette) {
    std::vector<png_byte> rgb(size_t(width) * height * 3);
    for (size_t i = 0; i < size_t(width) * height; ++i) {
        const Colour& colour = palette[pixels[i]];
        rgb[i * 3] = colour.r;
        rgb[i * 3 + 1] = colour.g;
        rgb[i * 3 + 2] = colour.b;
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = width;
    image.height = height;
    image.format = PNG_FORMAT_RGB;
    return writeImage(path, image, rgb.data(), nullptr);
}

}  // namespace host

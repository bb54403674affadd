/*
 * Reads a PNG back for the tests, first its eight signature bytes by hand and then the whole
 * picture through libpng's simplified API. Failure is told by flags in the result that stay false.
 */
#include "tests/host/pngfile.h"

#include <png.h>

#include <cstdio>

PngFile readPng(const std::string& path) {
    PngFile result;
    if (FILE* file = std::fopen(path.c_str(), "rb")) {
        png_byte signature[8] = {};
        result.signatureOk =
            std::fread(signature, 1, 8, file) == 8 && png_sig_cmp(signature, 0, 8) == 0;
        std::fclose(file);
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str()))
        return result;
    // Has to come before image.format is overwritten with the RGB layout asked for below.
    result.palette = (image.format & PNG_FORMAT_FLAG_COLORMAP) != 0;
    result.width = image.width;
    result.height = image.height;
    image.format = PNG_FORMAT_RGB;
    result.rgb.resize(PNG_IMAGE_SIZE(image));
    result.readOk = png_image_finish_read(&image, nullptr, result.rgb.data(), 0, nullptr) != 0;
    png_image_free(&image);
    return result;
}

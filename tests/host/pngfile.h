// Reads back the PNG files the hosts write.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct PngFile {
    bool signatureOk = false;
    bool readOk = false;
    bool palette = false;  // stored as palette indices
    unsigned width = 0, height = 0;
    std::vector<uint8_t> rgb;  // three bytes a pixel, row by row
};

PngFile readPng(const std::string& path);

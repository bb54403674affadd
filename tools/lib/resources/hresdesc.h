// Descriptions of resource files: a small text of groups and resources that
// the packer turns into a file (the format is in docs/resource-files.md).
#pragma once

#include <string>

#include "tools/lib/resources/hreswriter.h"

// Reads a description; the files it names are found relative to its folder.
// Throws HresError with "<path>:<line>: <what is wrong>".
HresWriter readDescription(const std::string& path);
// Reads a description and writes the resource file it describes.
void packResourceFile(const std::string& descriptionPath, const std::string& outputPath);

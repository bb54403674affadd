// World sources: the text from which the world builder makes the tile group
// of the imagery file (the format is in docs/world-source.md).
#pragma once

#include <string>

#include "tools/lib/resources/hreswriter.h"
#include "tools/lib/world/worlddata.h"

// Reads a world source and the pictures and palette it names from
// `pictureFolder`. Throws HresError with "<file>:<line>: <what is wrong>".
WorldData readWorldSource(const std::string& path, const std::string& pictureFolder);

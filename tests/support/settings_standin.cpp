// Stand-in for the settings file's readProfileInt until the settings module
// lands in core: finds "key=value" in the named [section] of the file, names
// compared without regard to case. Remove this file when core provides it.
#include <strings.h>
#include <cstdlib>
#include <fstream>
#include <string>

#include "core/settings.h"

int32_t readProfileInt(const char* section, const char* key, int32_t defaultValue,
                       const char* fileName) {
    std::ifstream file(fileName);
    const std::string header = std::string("[") + section + "]";
    bool inSection = false;
    for (std::string line; std::getline(file, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (!line.empty() && line[0] == '[') {
            inSection = strcasecmp(line.c_str(), header.c_str()) == 0;
            continue;
        }
        const std::size_t equals = line.find('=');
        if (inSection && equals != std::string::npos &&
            strcasecmp(line.substr(0, equals).c_str(), key) == 0)
            return std::atoi(line.c_str() + equals + 1);
    }
    return defaultValue;
}

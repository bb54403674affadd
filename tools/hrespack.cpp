// hrespack <description> <resource file>: builds a resource file from a text
// description of its groups and resources (docs/resource-files.md).
#include <cstdio>

#include "tools/lib/resources/hresdesc.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: hrespack <description> <resource file>\n");
        return 2;
    }
    try {
        packResourceFile(argv[1], argv[2]);
    } catch (const HresError& error) {
        std::fprintf(stderr, "hrespack: %s\n", error.what());
        return 1;
    }
    return 0;
}

// hreslist <resource file>: prints the groups and resources of a resource
// file as the game reads them.
#include <cstdio>
#include <iostream>

#include "tools/lib/resources/hreslist.h"
#include "tools/lib/toolheap.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: hreslist <resource file>\n");
        return 2;
    }
    ToolHeap heap;
    return listResourceFile(argv[1], std::cout, std::cerr) ? 0 : 1;
}

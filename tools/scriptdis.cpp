// scriptdis <resource file>: prints the script program of a script resource
// file as assembly (docs/scripts.md) that assembles to the same bytes.
#include <cstdio>

#include "tools/lib/scripts/scriptdis.h"
#include "tools/lib/toolheap.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: scriptdis <resource file>\n");
        return 2;
    }
    ToolHeap heap;
    try {
        std::fputs(disassembleScript(readScriptGroup(argv[1])).c_str(), stdout);
    } catch (const ScriptToolError& error) {
        std::fprintf(stderr, "scriptdis: %s\n", error.what());
        return 1;
    }
    return 0;
}

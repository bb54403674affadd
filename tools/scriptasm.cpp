// scriptasm <source> <resource file>: assembles a script program
// (docs/scripts.md) and writes it as the group VASK of a resource file.
#include <cstdio>

#include "tools/lib/scripts/scriptasm.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: scriptasm <source> <resource file>\n");
        return 2;
    }
    try {
        HresWriter writer;
        addScriptGroup(writer, assembleScriptFile(argv[1]));
        writer.write(argv[2]);
    } catch (const ScriptToolError& error) {
        std::fprintf(stderr, "scriptasm: %s\n", error.what());
        return 1;
    } catch (const HresError& error) {
        std::fprintf(stderr, "scriptasm: %s\n", error.what());
        return 1;
    }
    return 0;
}

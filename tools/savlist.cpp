// savlist FILE...: lists each saved game's header and chunks.
#include <cstdio>
#include <string>

#include "core/errors/errors.h"
#include "tools/lib/world/savelister.h"

namespace {

void printError(const char* text) {
    std::fprintf(stderr, "%s\n", text);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: savlist FILE...\n");
        return 2;
    }
    SetMessageHook(printError);
    int status = 0;
    for (int i = 1; i < argc; ++i) {
        std::string listing;
        const bool whole = listSavedGame(argv[i], listing);
        // What was listed is printed even when listSavedGame returns false. Such a file makes the
        // exit status 1, but the loop still goes on to the files after it.
        std::printf("%s:\n%s", argv[i], listing.c_str());
        if (!whole)
            status = 1;
    }
    return status;
}

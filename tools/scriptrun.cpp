// scriptrun SCRIPTS.HRS ENTRY | scriptrun SCRIPTS.HRS CLASS METHOD: runs an
// exported script function, or a method of a class with the class as its
// receiver, without the game around it, and prints its result, its return
// value and the built-in calls it made.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/errors.h"
#include "tools/lib/scriptrunner.h"
#include "tools/lib/toolheap.h"

namespace {

void printError(const char* text) {
    std::fprintf(stderr, "%s\n", text);
}

// A number from low to high, else false.
bool parse(const char* text, long low, long high, long& value) {
    char* end = nullptr;
    value = std::strtol(text, &end, 0);
    return *text != '\0' && *end == '\0' && value >= low && value <= high;
}

}  // namespace

int main(int argc, char** argv) {
    long entry = 0;
    long method = -1;
    if ((argc != 3 && argc != 4) || !parse(argv[2], 1, 0xFFFF, entry) ||
        (argc == 4 && !parse(argv[3], 0, 0x7FFF, method))) {
        std::fprintf(stderr,
                     "usage: scriptrun SCRIPTS.HRS ENTRY\n"
                     "       scriptrun SCRIPTS.HRS CLASS METHOD\n");
        return 2;
    }
    SetMessageHook(printError);
    ToolHeap heap;
    std::string report;
    std::string errors;
    const bool ran = runScriptHeadless(
        {argv[1], static_cast<uint16_t>(entry), static_cast<int16_t>(method)}, report, errors);
    std::fputs(report.c_str(), stdout);
    std::fputs(errors.c_str(), stderr);
    return ran ? 0 : 1;
}

// scriptrun SCRIPTS.HRS ENTRY | scriptrun SCRIPTS.HRS CLASS METHOD, either
// followed by -- and up to 15 words: runs an exported script function, or a
// method of a class with the class as its receiver, without the game around
// it, the words as its thread variables 0 on, and prints its result and its
// return value.
// With --game DIR in place of SCRIPTS.HRS it runs the game's own program on a
// new game of the game in folder DIR, the built-ins live on its stores, and a
// method's receiver is the object whose id is the first word.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <optional>
#include <string>

#include "core/errors/errors.h"
#include "core/platform/machine.h"
#include "host/headless/headlesshost.h"
#include "tools/lib/scripts/scriptrunner.h"
#include "tools/lib/toolheap.h"
#include "tools/lib/world/newgame.h"

namespace {

// The engine's messages, one a line.
void printError(const char* text) {
    const size_t length = std::strlen(text);
    std::fprintf(stderr, length > 0 && text[length - 1] == '\n' ? "%s" : "%s\n", text);
}

// A number from low to high, else false.
bool parse(const char* text, long low, long high, long& value) {
    char* end = nullptr;
    value = std::strtol(text, &end, 0);
    return *text != '\0' && *end == '\0' && value >= low && value <= high;
}

// The request of the command line, else false.
bool parseRequest(int argc, char** argv, ScriptRunRequest& request) {
    int words = 0;
    while (words < argc && std::strcmp(argv[words], "--") != 0) {
        ++words;
    }
    long entry = 0;
    long method = -1;
    if ((words != 3 && words != 4) || !parse(argv[2], 1, 0xFFFF, entry) ||
        (words == 4 && !parse(argv[3], 0, 0x7FFF, method)) ||
        argc - words - 1 > static_cast<int>(std::size(request.args.word))) {
        return false;
    }
    request = {argv[1], static_cast<uint16_t>(entry), static_cast<int16_t>(method), {}};
    for (int i = words + 1; i < argc; ++i) {
        long word = 0;
        if (!parse(argv[i], -0x8000, 0xFFFF, word)) {
            return false;
        }
        request.args.word[i - words - 1] = static_cast<int16_t>(word);
    }
    return true;
}

// Runs the request on a new game of the game in folder `dir`.
bool runInGame(const ScriptRunRequest& request, std::string& report, std::string& errors) {
    std::error_code failed;
    std::filesystem::current_path(request.path, failed);
    if (failed) {
        errors += request.path + ": " + failed.message() + "\n";
        return false;
    }
    // The game starts on the headless host, as the program does without a
    // display, with the machine's emulation made.
    host::HeadlessHost machine;
    host::setCurrent(&machine);
    initMachine();
    bool ran = false;
    try {
        NewGame game;
        ran = runScriptInGame(request, report, errors);
    } catch (const std::exception& error) {
        errors += request.path + ": " + error.what() + "\n";
    } catch (const EngineError&) {
        errors += request.path + ": the game did not start\n";
    }
    host::setCurrent(nullptr);
    return ran;
}

}  // namespace

int main(int argc, char** argv) {
    ScriptRunRequest request;
    const bool inGame = argc > 1 && std::strcmp(argv[1], "--game") == 0;
    if (!parseRequest(argc - (inGame ? 1 : 0), argv + (inGame ? 1 : 0), request)) {
        std::fprintf(stderr,
                     "usage: scriptrun SCRIPTS.HRS ENTRY [-- WORD...]\n"
                     "       scriptrun SCRIPTS.HRS CLASS METHOD [-- WORD...]\n"
                     "       scriptrun --game DIR ENTRY [METHOD] [-- WORD...]\n");
        return 2;
    }
    SetMessageHook(printError);
    std::string report;
    std::string errors;
    bool ran = false;
    if (inGame) {
        request.onObject = true;
        ran = runInGame(request, report, errors);
    } else {
        ToolHeap heap;
        ran = runScriptHeadless(request, report, errors);
    }
    std::fputs(report.c_str(), stdout);
    std::fputs(errors.c_str(), stderr);
    return ran ? 0 : 1;
}

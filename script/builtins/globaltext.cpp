// The global built-ins that format script strings and show or write them.
#include <cstdio>

#include "core/errors/errors.h"
#include "core/services/screens.h"
#include "core/time/gamerate.h"
#include "script/builtinargs.h"
#include "script/builtins/globalbuiltins.h"
#include "script/builtins/scripttext.h"

namespace {

constexpr size_t kLineSize = 256;

// A button label: string n, or none for 0.
const char* buttonLabel(int16_t n) {
    return n != 0 ? builtinString(n) : nullptr;
}

}  // namespace

int16_t scriptDebugPrint(int16_t* args) {
    char text[kLineSize];
    formatBuiltinText(text, sizeof text, args, 1);
    statusLinePrintf(builtinArgCount() > 0 ? args[0] : 0, "%s", text);
    return 0;
}

int16_t scriptStatusMessage(int16_t* args) {
    char text[kLineSize];
    formatBuiltinText(text, sizeof text, args, 0);
    statusMsg("%s", text);
    return 0;
}

int16_t scriptFormatOnly(int16_t* args) {
    char text[512];
    formatBuiltinText(text, sizeof text, args, 0);
    return 0;
}

int16_t scriptMessageBox(int16_t* args) {
    userDialog(builtinString(args[0]), builtinString(args[1]), buttonLabel(args[2]), nullptr,
               nullptr);
    return 0;
}

int16_t scriptMessageBoxEx(int16_t* args) {
    userDialog(builtinString(args[0]), builtinString(args[1]), buttonLabel(args[2]),
               buttonLabel(args[3]), buttonLabel(args[4]));
    return 0;
}

int16_t scriptPlacard(int16_t* args) {
    char text[kLineSize];
    formatBuiltinText(text, sizeof text, args, 1);
    openPlacard(args[0], text);
    return 0;
}

// The log is opened and closed at each call, so that it holds every line
// even when the game stops; a log that cannot be opened is skipped.
int16_t scriptObjLog(int16_t* args) {
    char text[kLineSize];
    formatBuiltinText(text, sizeof text, args, 0);
    if (std::FILE* log = std::fopen("objfile.txt", "a")) {
        std::fputs(text, log);
        std::fclose(log);
    }
    return 0;
}

int16_t scriptTouchString(int16_t* args) {
    builtinString(args[0]);
    return 0;
}

// A letter and a decimal number: "A12" gives 12 and "B5" gives 1005.
int16_t scriptStringToCode(int16_t* args) {
    const char* text = builtinString(args[0]);
    int32_t number = 0;
    if (text[0] != '\0') {
        for (const char* digit = text + 1; *digit >= '0' && *digit <= '9'; ++digit)
            number = (number * 10 + (*digit - '0')) & 0xFFFF;
    }
    return static_cast<int16_t>(static_cast<uint8_t>(text[0]) * 1000 + number - 65000);
}

/*
 * Turns error numbers into texts through lists of code and text pairs, then builds the game's own
 * messages from one such list. The base class owns the pair array and the lookup by text, while
 * each derived class fills the array in its constructor and supplies the search that the lookup
 * calls. Separate switches on the same codes choose the kind of question and whether the C
 * library's error text is added, so the position of a text in the game's table must stay in step
 * with them.
 */
#include "core/errors/errbase.h"

#include <cstdio>
#include <new>

#include "core/errors/errors.h"

// A count of zero or less, or a failed allocation, leaves errCount at 0. The derived constructors
// loop up to errCount rather than count, so they then store nothing and every lookup misses.
ErrorList::ErrorList(int32_t count) {
    if (count <= 0)
        return;
    pairs.reset(new (std::nothrow) Pair[static_cast<std::size_t>(count)]);
    if (pairs)
        errCount = count;
}

const char* ErrorList::textOf(int32_t code) const {
    const int32_t i = indexOf(code);
    return i < 0 ? "Unknown error" : pairs[i].text;
}

// Only the text's pointer is stored, so the string must outlive the list.
void ErrorList::setPair(int32_t i, int32_t code, const char* text) {
    VERIFY_TEXT(i >= 0 && i < errCount, "i>=0 && i<errCount");
    pairs[i] = {code, text};
}

namespace {

// The array must end with an empty string, not a null pointer, since each entry's first character
// is read. {"a", "b", ""} gives 2.
int32_t countUntilEmpty(const char* const* texts) {
    int32_t count = 0;
    while (texts[count][0] != '\0')
        ++count;
    return count;
}

}  // namespace

IndexedErrorList::IndexedErrorList(int32_t count, const char* const* texts) : ErrorList(count) {
    for (int32_t i = 0; i < errCount; ++i)
        setPair(i, i, texts[i]);
}

IndexedErrorList::IndexedErrorList(const char* const* texts)
    : IndexedErrorList(countUntilEmpty(texts), texts) {}

// Needs no search because the constructor stores pair i under code i; the range check keeps
// negative and too large codes from indexing the array.
int32_t IndexedErrorList::indexOf(int32_t code) const {
    return code >= 0 && code < errCount ? code : -1;
}

SearchedErrorList::SearchedErrorList(int32_t count, const int32_t* codes, const char* const* texts)
    : ErrorList(count) {
    for (int32_t i = 0; i < errCount; ++i)
        setPair(i, codes[i], texts[i]);
}

SearchedErrorList::SearchedErrorList(int32_t count, const Pair* pairs) : ErrorList(count) {
    for (int32_t i = 0; i < errCount; ++i)
        setPair(i, pairs[i].code, pairs[i].text);
}

// With duplicate codes the lowest index wins, so a later pair of the same code is never found.
int32_t SearchedErrorList::indexOf(int32_t code) const {
    for (int32_t i = 0; i < errCount; ++i)
        if (pairs[i].code == code)
            return i;
    return -1;
}

namespace {

// The texts as the player sees them; the empty text ends the list.
constexpr const char* kGameErrorTexts[] = {
    "No Error",
    "Unknown command line argument",
    "Minimum CPU not found",
    "Get a real machine",
    "Get a real machine",
    "Not in a DOS Box",
    "This program requires 8 Megabytes of RAM to run properly",
    "You do not have sufficient memory available",
    "This program requires more virtual memory to run properly",
    "You do not have sufficient virtual memory available",
    "No DPMI support",
    "You should run DAZOVADU before running this program for the first time",
    "You should run DAZOVADU and set up a digital sound driver",
    "You should run DAZOVADU and set up a music driver",
    "Unaccelerated video card detected",
    "Get a real machine",
    "This game requires a mouse. No mouse driver was detected.",
    "Unable to allocate fault handler",
    "Direct X does not recognize your display. You may have inappropriate drivers.",
    "Could not initialize the audio",
    "Could not initialize the game clock",
    "A severe internal error has occurred",
    "A program file cannot be opened",
    "A necessary file can't be found. You may need to insert the game CD",
    "The game CD is required to play a video.",
    "Sound driver not detected. Continue anyway?",
    "Music driver not detected. Continue anyway?",
    "A program file is in use and cannot be opened",
    "A program file may be corrupt or wrong size",
    "A program file could not be read",
    "A program file could not be written",
    "A program file could not be closed",
    "A saved game file could not be read",
    "A saved game file could not be written",
    "The display is in use by another program",
    "An internal program error has been detected",
    "Are you sure you want to exit",
    "Direct X does not recognize your display. You may have inappropriate drivers. Emulation "
    "will allow you to continue, but perfomance will be severly degraded. Do you want to "
    "continue?",
    "Game heap overflowed continue?",
    "",
};

}  // namespace

// Built on first use, so no other module's start-up depends on its order,
// and never destroyed, so the tower's terms can still report at exit.
const ErrorList& gameErrorList() {
    static const IndexedErrorList& list = *new IndexedErrorList(kGameErrorTexts);
    return list;
}

const char* gameErrorText(int code) {
    return gameErrorList().textOf(code);
}

// These numbers are positions in kGameErrorTexts, so inserting a text in the middle shifts the
// meaning of each case after it. Code 39 lies past the last text, 38, and GameError::report prints
// nothing for it.
GameErrorKind gameErrorKind(int code) {
    switch (code) {
        case 22:
        case 23:
        case 24:
        case 34:
            return kRetryCancelError;
        case 25:
        case 26:
        case 36:
        case 37:
        case 38:
            return kYesNoError;
        case 39:
            return kSilentError;
        default:
            return kReportError;
    }
}

bool gameErrorShowsLibraryText(int code) {
    return code >= 27 && code <= 33;
}

// With code 29 and a library error set, the result is "A program file could not be read", a
// newline, then the library's text in brackets and another newline. With code 21 the bracketed
// line is left out whatever the error number. Text beyond size is cut off, still terminated.
void composeGameErrorMessage(int code, char* out, std::size_t size) {
    char detail[128] = "";
    const int number = libraryErrorNumber();
    if (number != 0 && gameErrorShowsLibraryText(code))
        std::snprintf(detail, sizeof detail, "(%s)\n", libraryErrorText(number));
    std::snprintf(out, size, "%s\n%s", gameErrorText(code), detail);
}

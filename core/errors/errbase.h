// Lists that turn an error number into a text, and the game's own error codes
// with their texts and the kind of question each one asks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

class ErrorList {
public:
    struct Pair {
        int32_t code;
        const char* text;
    };

    virtual ~ErrorList() = default;
    ErrorList(const ErrorList&) = delete;
    ErrorList& operator=(const ErrorList&) = delete;

    // The index of the pair of `code`, or -1.
    virtual int32_t indexOf(int32_t code) const = 0;
    // The text of `code`, or "Unknown error".
    const char* textOf(int32_t code) const;
    void setPair(int32_t i, int32_t code, const char* text);

    // 0 when the pair array could not be allocated.
    int32_t errCount = 0;

protected:
    explicit ErrorList(int32_t count);
    std::unique_ptr<Pair[]> pairs;
};

// The code is the index.
class IndexedErrorList : public ErrorList {
public:
    // Codes 0..count-1.
    IndexedErrorList(int32_t count, const char* const* texts);
    // Codes 0.. up to the first empty text.
    explicit IndexedErrorList(const char* const* texts);
    int32_t indexOf(int32_t code) const override;
};

// The pairs are searched from the first.
class SearchedErrorList : public ErrorList {
public:
    SearchedErrorList(int32_t count, const int32_t* codes, const char* const* texts);
    SearchedErrorList(int32_t count, const Pair* pairs);
    int32_t indexOf(int32_t code) const override;
};

// The game error codes 0 to 38; any other code reads "Unknown error".
const ErrorList& gameErrorList();
const char* gameErrorText(int code);

// What reporting a code does.
enum GameErrorKind : int {
    kReportError = 0,
    kRetryCancelError = 2,
    kYesNoError = 3,
    kSilentError = 4,
};
GameErrorKind gameErrorKind(int code);

// True for the codes whose message names the run-time library's error.
bool gameErrorShowsLibraryText(int code);
// The player's message of a code: its text, a newline, and for the codes that
// show it the library's text of the current error number as "(%s)\n".
void composeGameErrorMessage(int code, char* out, std::size_t size);

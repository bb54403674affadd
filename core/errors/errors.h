// Exceptions, the engine message buffer, assertions and the exit guards.
#pragma once

#include <cstdarg>
#include <cstddef>
#include <cstdint>

// Engine failures format their text into the engine message buffer and throw
// an object that carries nothing else.
class EngineError {
public:
    EngineError() = default;
    [[gnu::format(printf, 2, 3)]] explicit EngineError(const char* format, ...);
    static EngineError allocationFailed(
        int32_t size);                  // "Attempt to allocate object size %d failed.\n"
    static EngineError memoryFailed();  // "Memory allocation failed.\n"
    virtual ~EngineError() = default;
};

// A file failure of the run-time library: "%s: %s.\n" (message, library text).
class FileSystemError {
public:
    [[gnu::format(printf, 2, 3)]] explicit FileSystemError(const char* format, ...);
};

// A game failure: its code selects the text the player sees and whether the
// player is asked something. Constructing one reports it at once.
class GameError : public EngineError {
public:
    [[gnu::format(printf, 2, 3)]] explicit GameError(const char* format, ...);
    [[gnu::format(printf, 3, 4)]] GameError(int8_t code, const char* format, ...);

    // Composes the text from the code and writes it unless already written.
    void report();

    int8_t code = 35;
    char text[256] = {};
    int16_t reported = 0;
    // The thrower's description of the failure ("opening file '%s'"): kept
    // for the caller, never shown to the player.
    char detail[256] = {};

private:
    // Keeps the thrower's description, then reports.
    [[gnu::format(printf, 2, 0)]] void describe(const char* format, va_list args);
};

// An allocation the game cannot go on without: what was made, or a
// GameError "Required allocation failed" when nothing was. The game's
// records are made as required(new (std::nothrow) T(...)), so that running
// out of memory gives the game's own text.
template <typename T>
T* required(T* made) {
    if (!made)
        throw GameError("Required allocation failed");
    return made;
}
// The same for an allocation known only by whether it was made.
inline void required(bool made) {
    required(made ? &made : nullptr);
}

// VERIFY(condition) and VERIFY(condition, message): a failed check throws
// EngineError with its module and line in the engine message buffer, and its
// condition as written or the message. VERIFY_TEXT(condition, text) is
// VERIFY(condition) that prints `text` as its condition: the text the check
// is known by, where that is not the expression's own spelling.
[[noreturn]] void VerifyFailed(const char* condition, const char* module, int line,
                               const char* message);

// The module a failed check names: its file's name (the extension is left
// out), unless the file's checks belong to a module of another name; such a
// file says so after its includes:
//     #undef VERIFY_MODULE
//     #define VERIFY_MODULE "objects"
#define VERIFY_MODULE __FILE_NAME__

#define QZV2_VERIFY_FAIL(cond, text, msg) \
    ((cond) ? (void)0 : VerifyFailed((text), VERIFY_MODULE, __LINE__, (msg)))
#define QZV2_VERIFY_1(cond) QZV2_VERIFY_FAIL(cond, #cond, nullptr)
#define QZV2_VERIFY_2(cond, msg) QZV2_VERIFY_FAIL(cond, #cond, msg)
#define QZV2_VERIFY_PICK(_1, _2, name, ...) name
#define VERIFY(...) QZV2_VERIFY_PICK(__VA_ARGS__, QZV2_VERIFY_2, QZV2_VERIFY_1, )(__VA_ARGS__)
#define VERIFY_TEXT(cond, text) QZV2_VERIFY_FAIL(cond, text, nullptr)

// The engine message buffer.
using MessageHook = void (*)(const char* text);
[[gnu::format(printf, 1, 0)]] void MessageVPrintf(const char* format, va_list args);
[[gnu::format(printf, 1, 2)]] void MessagePrintf(const char* format, ...);
void FlushMessageBuffer();
// Empties the buffer without handing its text on: the failure it tells of
// was dealt with.
void ClearMessageBuffer();
void SetMessageBufferSize(uint16_t size);
void SetMessageHook(MessageHook hook);
void SetMessageBuffering(bool on);
const char* MessageBufferText();

// The run-time library's error number and its text.
int libraryErrorNumber();
void setLibraryErrorNumber(int number);
const char* libraryErrorText(int number);

[[noreturn]] [[gnu::format(printf, 1, 2)]] void endProgram(const char* format, ...);
[[gnu::format(printf, 1, 2)]] void AbortToConsole(const char* format, ...);
void AbortToConsoleNoMemory();
void AbortToConsoleIfNull(const void* pointer);

// Exit guards: the first call ends the program with status 0 or 255; later
// calls return at once.
void exitWithSuccess();
void exitWithFailure();
// The program's last outputs, written by the first exit guard before the
// exit handlers run; when they cannot all be written, the end is a failure
// (status 255).
void setExitOutputs(bool (*write)());

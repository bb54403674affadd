#include "core/errors/errors.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string_view>

#include "core/errors/errbase.h"
#include "core/errors/errorlog.h"
#include "core/errors/msgout.h"
#include "core/platform/console.h"

namespace {

// The engine message buffer. The start buffer is a plain array, so the buffer
// is ready before any module's initialiser and before the game heap exists.
char startBuffer[128];
char* buffer = startBuffer;
uint16_t size = sizeof startBuffer;
uint16_t used = 0;
MessageHook hook = nullptr;
bool buffering = false;

// Set by the first exit call, never cleared.
bool exitStarted = false;
bool (*exitOutputs)() = nullptr;

void exitOnce(int status) {
    if (exitStarted)
        return;
    exitStarted = true;
    if (exitOutputs && !exitOutputs())
        status = 255;
    std::exit(status);
}

}  // namespace

// --- The engine message buffer ---

void MessageVPrintf(const char* format, va_list args) {
    char work[256];
    const int length = std::vsnprintf(work, sizeof work, format, args);
    if (length > 0 && size > 0) {
        const std::size_t room = static_cast<std::size_t>(size - 1 - used);
        const std::size_t count = std::min(std::strlen(work), room);
        std::memcpy(buffer + used, work, count);
        used = static_cast<uint16_t>(used + count);
        buffer[used] = '\0';
    }
    if (!buffering)
        FlushMessageBuffer();
}

void MessagePrintf(const char* format, ...) {
    va_list args;
    va_start(args, format);
    MessageVPrintf(format, args);
    va_end(args);
}

void FlushMessageBuffer() {
    if (used == 0)
        return;
    if (hook)
        hook(buffer);
    else
        console().write(std::string_view(buffer, used));
    ClearMessageBuffer();
}

void ClearMessageBuffer() {
    used = 0;
    buffer[0] = '\0';
}

void SetMessageBufferSize(uint16_t newSize) {
    if (buffer != startBuffer)
        delete[] buffer;
    buffer = new (std::nothrow) char[newSize == 0 ? 1 : newSize];
    size = buffer ? newSize : 0;
    if (!buffer)
        buffer = startBuffer;
    used = 0;
    buffer[0] = '\0';
}

void SetMessageHook(MessageHook newHook) {
    hook = newHook;
}

// Switching buffering off hands on what is held: the text of an engine
// failure that ends the run must not wait for a text that never comes.
void SetMessageBuffering(bool on) {
    buffering = on;
    if (!on)
        FlushMessageBuffer();
}

const char* MessageBufferText() {
    return buffer;
}

// --- Exceptions ---

EngineError::EngineError(const char* format, ...) {
    va_list args;
    va_start(args, format);
    MessageVPrintf(format, args);
    va_end(args);
}

EngineError EngineError::allocationFailed(int32_t size) {
    return EngineError("Attempt to allocate object size %d failed.\n", size);
}

EngineError EngineError::memoryFailed() {
    return EngineError("Memory allocation failed.\n");
}

FileSystemError::FileSystemError(const char* format, ...) {
    const int number = libraryErrorNumber();
    char message[128];
    va_list args;
    va_start(args, format);
    std::vsnprintf(message, sizeof message, format, args);
    va_end(args);
    MessagePrintf("%s: %s.\n", message, libraryErrorText(number));
}

// The caller's format describes the failure for the reader of the code; the
// player's message comes from the code alone.
GameError::GameError(const char* format, ...) {
    va_list args;
    va_start(args, format);
    describe(format, args);
    va_end(args);
}

GameError::GameError(int8_t errorCode, const char* format, ...) : code(errorCode) {
    va_list args;
    va_start(args, format);
    describe(format, args);
    va_end(args);
}

void GameError::describe(const char* format, va_list args) {
    std::vsnprintf(detail, sizeof detail, format, args);
    report();
}

void GameError::report() {
    composeGameErrorMessage(code, text, sizeof text);
    if (gameErrorShowsLibraryText(code))
        setLibraryErrorNumber(0);
    if (gameErrorKind(code) == kSilentError || reported)
        return;
    printToMessager("%s", text);
    reported = 1;
    // The player sees the code's text; the thrower's description (a path, a
    // resource) goes to the debug log, which reaches the console at exit.
    if (debugLog && detail[0])
        debugLog->print("%s: %s", gameErrorText(code), detail);
}

void VerifyFailed(const char* condition, const char* module, int line, const char* message) {
    // A file name loses its folder and extension.
    std::string_view name(module);
    if (const auto slash = name.find_last_of('/'); slash != name.npos)
        name.remove_prefix(slash + 1);
    if (const auto dot = name.find_last_of('.'); dot != name.npos)
        name = name.substr(0, dot);
    const int nameLength = static_cast<int>(name.size());
    if (message)
        throw EngineError("Error in %.*s, line %d: %s\n", nameLength, name.data(), line, message);
    throw EngineError("VERIFY failed in %.*s, line %d: (%s)\n", nameLength, name.data(), line,
                      condition);
}

// --- The run-time library's error number ---

int libraryErrorNumber() {
    return errno;
}

void setLibraryErrorNumber(int number) {
    errno = number;
}

const char* libraryErrorText(int number) {
    return std::strerror(number);
}

// --- Ending the program ---

void endProgram(const char* format, ...) {
    char text[256];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    throw EngineError("Program ended : %s", text);
}

void AbortToConsole(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::vfprintf(stdout, format, args);
    va_end(args);
    exitWithFailure();
}

void AbortToConsoleNoMemory() {
    AbortToConsole("Memory allocation failed.\n");
}

void AbortToConsoleIfNull(const void* pointer) {
    if (!pointer)
        AbortToConsoleNoMemory();
}

void exitWithSuccess() {
    exitOnce(0);
}

void exitWithFailure() {
    exitOnce(255);
}

void setExitOutputs(bool (*write)()) {
    exitOutputs = write;
}

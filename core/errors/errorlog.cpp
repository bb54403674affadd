/*
 * Sends formatted messages to several outputs at once: the in-memory debug log and the error log
 * file, plus a dialog for fatal reports. The debug log lives from its create call to its delete
 * call.
 */
#include "core/errors/errorlog.h"

#include <cstdarg>
#include <new>

#include "core/errors/messager.h"
#include "core/mainloop.h"
#include "core/memory/rmem.h"
#include "core/platform/dospath.h"
#include "core/services/display.h"

namespace {
constexpr uint32_t kDebugLogSize = 8000;
constexpr int32_t kAppendNoTime = 1;
}  // namespace

int32_t createDebugLog() {
    debugLog = new (std::nothrow) BufferMessager(kDebugLogSize);
    return debugLog != nullptr;
}

// Clearing the pointer matters because GameError::report tests it before printing there.
void deleteDebugLog() {
    delete debugLog;
    debugLog = nullptr;
}

void logError(const char* format, ...) {
    LogNameMessager log(kErrorLogFile, 0, kAppendNoTime);
    NullMessager null;
    MultiMessager all(debugLog, &log, &null);
    va_list args;
    va_start(args, format);
    all.vprint(format, args);
    va_end(args);
}

// The inner block destroys the log and dialog messagers before the memory report and the blackout
// run. The function returns to its caller.
void fatalQuit(const char* format, ...) {
    {
        LogNameMessager log(kErrorLogFile, 0, kAppendNoTime);
        NullMessager null;
        DialogMessager dialog("FATAL ERROR");
        MultiMessager all(debugLog, &log, &null, &dialog);
        va_list args;
        va_start(args, format);
        all.vprint(format, args);
        va_end(args);
    }
    RMemReport();
    blackOutDisplay();
    // A fatal report ends the run as a failure.
    runSucceeded = 0;
}

void deleteOldLogs() {
    for (const char* name :
         {"AUDIOERR.LOG", "SYSERRS.LOG", "ERRORS.LOG", "MEMDUMP.LOG", "WINERROR.LOG", "MEMORY.LOG"})
        dosRemove(name);
}

// The in-memory debug log, the error log ERRORS.LOG and the fatal report.
#pragma once

#include <cstdint>

#include "core/time/gamerate.h"

// The debug log is status line 20: an 8000-byte memory buffer, or null.
inline Messager*& debugLog = statusLines[kDebugLogLine];

constexpr const char* kErrorLogFile = "ERRORS.LOG";

// Tower step 2 and its term.
int32_t createDebugLog();
void deleteDebugLog();
// Appends a message to ERRORS.LOG and the debug log.
[[gnu::format(printf, 1, 2)]] void logError(const char* format, ...);
// The fatal report: debug log, ERRORS.LOG and a "FATAL ERROR" dialog; then
// the display is blacked out and the run ends with a failure status once the
// caller returns to the loop.
[[gnu::format(printf, 1, 2)]] void fatalQuit(const char* format, ...);
void deleteOldLogs();

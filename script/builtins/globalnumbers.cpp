// The global built-ins of waiting, the time of day and numbers.
#include <algorithm>

#include "core/time/calender.h"
#include "objects/neighbours/actors.h"
#include "script/builtinargs.h"
#include "script/builtins/globalbuiltins.h"
#include "script/threads.h"

// Ignores its arguments and answers 0; it serves two numbers of the global table, 6 and 19.
int16_t scriptUnusedA(int16_t*) {
    return 0;
}

int16_t scriptUnusedB(int16_t*) {
    return 0;
}

// Hands its first argument back unchanged.
int16_t scriptIdentity(int16_t* args) {
    return args[0];
}

// A negative delay waits no time.
int16_t scriptDelay(int16_t* args) {
    waitForTicks(*currentThread, static_cast<uint32_t>(std::max<int16_t>(args[0], 0)));
    return 0;
}

// Negative counts are raised to 0 before the cast, since -1 would otherwise turn into a wait of
// 65535.
int16_t scriptDelayCalendar(int16_t* args) {
    waitForCalendar(*currentThread, static_cast<uint16_t>(std::max<int16_t>(args[0], 0)));
    return 0;
}

int16_t scriptGetHour(int16_t*) {
    return static_cast<int16_t>(calender.hour);
}

int16_t scriptGetTimeInHour(int16_t*) {
    return static_cast<int16_t>(calender.frame);
}

int16_t scriptRandomBetween(int16_t* args) {
    return randomBetween(args[0], args[1]);
}

// Answers the flag's previous state as 1 or 0, so a script can put it back afterwards.
int16_t scriptSetKeepRunning(int16_t* args) {
    Thread& thread = *currentThread;
    const int16_t old = (thread.flags & kThreadKeepRunning) != 0 ? 1 : 0;
    if (args[0] != 0)
        thread.flags |= kThreadKeepRunning;
    else
        thread.flags &= static_cast<uint16_t>(~kThreadKeepRunning);
    return old;
}

// Multiplies by the second argument, then divides by the third; a divisor of 0 answers 0.
int16_t scriptMulDiv(int16_t* args) {
    if (args[2] == 0)
        return 0;
    // The product is kept in 32 bits, so 300 * 200 / 100 gives 600 although 60000 does not fit a
    // word. The division drops the fraction, and a result beyond a word is held at its limit: 1000
    // * 1000 / 10 answers 32767.
    const int32_t value = int32_t{args[0]} * args[1] / args[2];
    return static_cast<int16_t>(std::clamp<int32_t>(value, -32768, 32767));
}

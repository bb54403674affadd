// The game clock: 72 ticks a second, the measure of every delay in the game.
//
// The count is not kept by a timer. It is worked out from the host's
// monotonic clock when it is read: the value set last (at new game or load)
// plus the ticks the host clock has gone through since, with the time spent
// paused taken out. So it runs on while the main thread is busy, reading it
// costs one clock read, and a test or the headless host, whose clocks move
// only when told, drive it exactly. Without a host the clock stands still.
// See docs/game-clock.md.
#pragma once

#include <cstdint>

class SaveGameReader;
class SaveGameWriter;

constexpr uint32_t kGameTicksPerSecond = 72;

class GameClock {
public:
    constexpr GameClock() = default;

    // The tick count, unsigned 32-bit; it wraps.
    operator uint32_t() const;
    // Sets the count, which goes on from there (new game, load).
    GameClock& operator=(uint32_t ticks);

    // Pauses nest: the first stops the clock, the resume that matches it
    // starts it again.
    void pause();
    void resume();
    bool paused() const { return pauses_ > 0; }

private:
    // The count at `anchor_`, and the host clock's tick at that moment.
    uint32_t base_ = 0;
    uint64_t anchor_ = 0;
    int32_t pauses_ = 0;
};

extern constinit GameClock gameTime;

// New game: the count starts from 0.
void resetGameClock();
// Stop and restart the clock around state changes: new game, save, load and
// a suspended display. They nest.
void pauseGameClock();
void resumeGameClock();

// Chunk TIME: the 4 bytes of the count.
void writeClockChunk(SaveGameWriter& writer);
void readClockChunk(SaveGameReader& saveGame);

// A wait of a number of game ticks.
struct Countdown {
    uint32_t startTime = 0;
    uint32_t duration = 0;

    void start(uint32_t ticks);
    // True only when more than `duration` ticks have passed since the start:
    // a countdown of n ticks started at tick t is expired from t + n + 1 on.
    bool expired() const;
    uint32_t elapsed() const;
};

#include "core/time/gameclock.h"

#include "core/errors/errors.h"
#include "core/files/chunkio.h"
#include "core/files/savefile.h"
#include "core/platform/host.h"

constinit GameClock gameTime;

namespace {

constexpr uint32_t kClockChunkSize = 4;

// The host clock in game ticks. Whole seconds and the rest apart, so that
// the product stays in 64 bits for any clock value.
uint64_t hostTicks() {
    host::Host* machine = host::current();
    if (!machine)
        return 0;
    const uint64_t micros = machine->clockMicros();
    return micros / 1000000 * kGameTicksPerSecond +
           micros % 1000000 * kGameTicksPerSecond / 1000000;
}

}  // namespace

GameClock::operator uint32_t() const {
    if (paused())
        return base_;
    // Taken modulo 2^32, as a counter of 32 bits would be.
    return base_ + static_cast<uint32_t>(hostTicks() - anchor_);
}

GameClock& GameClock::operator=(uint32_t ticks) {
    base_ = ticks;
    anchor_ = hostTicks();
    return *this;
}

void GameClock::pause() {
    // The first pause freezes the count where it stands.
    if (pauses_ == 0)
        base_ = *this;
    ++pauses_;
}

void GameClock::resume() {
    // A resume without its pause would leave the count below zero, and the
    // next pause would no longer stop the clock.
    if (pauses_ == 0)
        return;
    if (--pauses_ == 0)
        anchor_ = hostTicks();
}

void resetGameClock() {
    gameTime = 0;
}

void pauseGameClock() {
    gameTime.pause();
}

void resumeGameClock() {
    gameTime.resume();
}

void writeClockChunk(SaveGameWriter& writer) {
    uint8_t bytes[kClockChunkSize];
    uint32_t ticks = gameTime;
    ChunkWriter out({bytes, sizeof bytes});
    out.field(ticks);
    writer.putChunk(chunkId("TIME"), bytes, sizeof bytes);
}

void readClockChunk(SaveGameReader& saveGame) {
    // A chunk of another size would leave part of the count unread.
    VERIFY(saveGame.getChunkSize() == kClockChunkSize);
    uint8_t bytes[kClockChunkSize];
    saveGame.read(bytes, sizeof bytes);
    uint32_t ticks = 0;
    ChunkReader in({bytes, sizeof bytes}, saveGame.getChunkID());
    in.field(ticks);
    gameTime = ticks;
}

void Countdown::start(uint32_t ticks) {
    startTime = gameTime;
    duration = ticks;
}

bool Countdown::expired() const {
    return elapsed() > duration;
}

uint32_t Countdown::elapsed() const {
    return gameTime - startTime;
}

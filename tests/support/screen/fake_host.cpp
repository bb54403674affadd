/*
 * Stands in as the current host, feeding queued events to the code that polls it and recording
 * what that code presents. Events come out in the order they were pushed, and the clock gains
 * passStep at each endPass. Each host puts back the one it found, so nested hosts must end in
 * reverse order.
 */
#include "tests/support/screen/fake_host.h"

using host::Event;

FakeHost::FakeHost() : previous_(host::current()) {
    host::setCurrent(this);
}

FakeHost::~FakeHost() {
    host::setCurrent(previous_);
}

void FakeHost::pushKey(uint16_t key, uint8_t shiftFlags) {
    Event event{Event::Type::KeyDown};
    event.key = key;
    event.shiftFlags = shiftFlags;
    push(event);
}

// The shift state travels on a key-up event whose key is left at its default.
void FakeHost::pushShift(uint8_t shiftFlags) {
    Event event{Event::Type::KeyUp};
    event.shiftFlags = shiftFlags;
    push(event);
}

void FakeHost::pushMouseMove(int16_t x, int16_t y) {
    Event event{Event::Type::MouseMove};
    event.x = x;
    event.y = y;
    push(event);
}

void FakeHost::pushMouseButton(uint8_t button, bool pressed) {
    Event event{Event::Type::MouseButton};
    event.button = button;
    event.pressed = pressed;
    push(event);
}

void FakeHost::pushBreak(uint16_t key) {
    Event event{Event::Type::BreakKey};
    event.key = key;
    push(event);
}

void FakeHost::present(const uint8_t* pixels, const host::Colour* palette) {
    ++presentCount;
    // The pixels and the 256 colours are copied, so a test can still look at them after the caller
    // has reused its buffers.
    lastFrame.assign(pixels, pixels + host::kScreenWidth * host::kScreenHeight);
    lastPalette.assign(palette, palette + 256);
}

bool FakeHost::pollEvent(Event& event) {
    if (events.empty()) {
        return false;
    }
    event = events.front();
    events.pop_front();
    return true;
}

void FakeHost::endPass(bool busy) {
    ++endPassCount;
    busyPassCount += busy ? 1 : 0;
    micros += passStep;
    // Runs last, so the callback sees the new counts and clock, and events it pushes are there for
    // the next poll.
    if (onEndPass) {
        onEndPass();
    }
}

bool FakeHost::setAudioSource(host::AudioSource source, void* context) {
    audioSource = source;
    audioContext = context;
    // A null source is recorded as well, but answered with false.
    return source != nullptr;
}

bool FakeHost::writeScreenshot(const char*) {
    return false;
}

// A host for tests: events are queued by the test, the clock moves only when
// told, and every call is counted. It is the current host for its lifetime
// and puts the previous one back afterwards.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

#include "core/platform/host.h"

class FakeHost : public host::Host {
public:
    FakeHost();
    ~FakeHost() override;
    FakeHost(const FakeHost&) = delete;
    FakeHost& operator=(const FakeHost&) = delete;

    // Queue events for pollEvent.
    void push(const host::Event& event) { events.push_back(event); }
    void pushKey(uint16_t key, uint8_t shiftFlags = 0);
    void pushShift(uint8_t shiftFlags);
    void pushMouseMove(int16_t x, int16_t y);
    void pushMouseButton(uint8_t button, bool pressed);
    void pushBreak(uint16_t key);

    void present(const uint8_t* pixels, const host::Colour* palette) override;
    bool pollEvent(host::Event& event) override;
    bool inputClosed() const override { return closed; }
    bool inputScripted() const override { return scripted; }
    bool stopRequested() const override { return stop; }
    uint64_t clockMicros() override { return micros; }
    void endPass(bool busy) override;
    bool setAudioSource(host::AudioSource source, void* context) override;
    int audioRate() const override { return 22050; }
    bool writeScreenshot(const char* path) override;
    bool frameShown() const override { return false; }
    bool windowed() const override { return false; }

    std::deque<host::Event> events;
    bool closed = false;
    bool scripted = false;
    bool stop = false;
    uint64_t micros = 0;
    // Added to the clock at every endPass, like the headless host's step.
    uint64_t passStep = 0;
    // Called at every endPass, after the clock moved: a test can feed events
    // to a caller that waits.
    std::function<void()> onEndPass;

    int presentCount = 0;
    int endPassCount = 0;
    int busyPassCount = 0;
    std::vector<uint8_t> lastFrame;
    std::vector<host::Colour> lastPalette;
    host::AudioSource audioSource = nullptr;
    void* audioContext = nullptr;

private:
    host::Host* previous_;
};

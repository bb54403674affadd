// The host without a window or a sound device: frames are kept in memory,
// input comes from an input script, and time is a manual clock that moves one
// fixed step per main-loop pass, so the same script always gives the same run.
#pragma once

#include <cstdint>
#include <deque>
#include <vector>

#include "core/platform/host.h"
#include "host/inputscript.h"
#include "host/lastframe.h"
#include "host/scriptplayer.h"

namespace host {

class HeadlessHost final : public Host {
public:
    // One pass in microseconds: 70 passes make a second, near enough, like
    // the 70 Hz screen the game was made for.
    static constexpr uint64_t kPassMicros = 14'286;
    static constexpr int kAudioRate = 22'050;

    HeadlessHost() = default;
    explicit HeadlessHost(InputScript script) : player_(std::move(script)) {}

    void present(const uint8_t* pixels, const Colour* palette) override;
    bool pollEvent(Event& event) override;
    bool inputClosed() const override;
    bool inputScripted() const override { return true; }
    // Once the input has closed nothing can happen any more: the run stops.
    bool stopRequested() const override;
    uint64_t clockMicros() override { return now_; }
    void endPass(bool busy) override;
    bool setAudioSource(AudioSource source, void* context) override;
    int audioRate() const override { return kAudioRate; }
    bool writeScreenshot(const char* path) override { return frame_.writePng(path); }
    bool frameShown() const override { return !frame_.empty(); }
    bool windowed() const override { return false; }

    // For tests: the frames presented so far and the last of them.
    uint64_t frameCount() const { return frameCount_; }
    const LastFrame& lastFrame() const { return frame_; }
    // For tests: keep the samples pulled from the audio source instead of
    // dropping them.
    void keepAudio(bool keep) { keepAudio_ = keep; }
    const std::vector<int16_t>& audio() const { return audio_; }

private:
    void pullAudio();

    ScriptPlayer player_;
    std::deque<Event> events_;
    LastFrame frame_;
    uint64_t frameCount_ = 0;
    uint64_t now_ = 0;
    AudioSource audioSource_ = nullptr;
    void* audioContext_ = nullptr;
    uint64_t audioFrames_ = 0;  // pulled since the start, or dropped while silent
    bool keepAudio_ = false;
    std::vector<int16_t> audio_;
};

}  // namespace host

#include "host/headless/headlesshost.h"

#include <algorithm>
#include <array>

#include "host/stopsignal.h"

namespace host {

void HeadlessHost::present(const uint8_t* pixels, const Colour* palette) {
    frame_.keep(pixels, palette);
    ++frameCount_;
}

bool HeadlessHost::pollEvent(Event& event) {
    player_.run(now_, events_, *this);
    if (events_.empty())
        return false;
    event = events_.front();
    events_.pop_front();
    return true;
}

bool HeadlessHost::inputClosed() const {
    return player_.finished() && events_.empty();
}

bool HeadlessHost::stopRequested() const {
    return inputClosed() || stopSignalled();
}

void HeadlessHost::endPass(bool) {
    now_ += kPassMicros;
    pullAudio();
    // Screenshots fall due here too, so they are taken even while nobody polls.
    player_.run(now_, events_, *this);
}

bool HeadlessHost::setAudioSource(AudioSource source, void* context) {
    audioSource_ = source;
    audioContext_ = context;
    return source != nullptr;
}

// Pulls the stereo frames the elapsed time asks for, as a sound device would.
// Counting from the start keeps the sum exact whatever the step.
void HeadlessHost::pullAudio() {
    const uint64_t due = now_ * kAudioRate / 1'000'000;
    std::array<int16_t, 2 * 1024> buffer;
    while (audioFrames_ < due) {
        const size_t frames = std::min<uint64_t>(due - audioFrames_, buffer.size() / 2);
        audioFrames_ += frames;
        if (!audioSource_)
            continue;
        audioSource_(buffer.data(), frames, audioContext_);
        if (keepAudio_)
            audio_.insert(audio_.end(), buffer.data(), buffer.data() + 2 * frames);
    }
}

}  // namespace host

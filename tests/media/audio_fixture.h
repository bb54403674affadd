// The audio system on the headless host: a game heap for its buffers, the
// drivers' set-up in a folder of the test's own, and sounds kept in memory
// that plain decoders read as the game's resource readers would. The host
// keeps what it pulls, so a test can look at the mix.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "core/memory/rmem.h"
#include "host/headless/headlesshost.h"
#include "media/audio/audio.h"
#include "media/audio/audiodec.h"
#include "tests/support/process/tempdir.h"

// The buffer sizes the game asks for.
constexpr AudioBufferParams kGameBuffers = {2, 32768, 65536, 131072, 400000};

// Sounds in memory by id; a plain decoder reads them whole (sounds, loops,
// music) or streams them (voices). Each open and read is counted.
namespace memorysounds {
void add(RES_ID id, std::vector<uint8_t> bytes);
void clear();
int reads(RES_ID id);
// The ids opened, in order.
const std::vector<RES_ID>& opened();
std::unique_ptr<AudioDecoderSet> wholeSet();
std::unique_ptr<AudioDecoderSet> streamSet();
}  // namespace memorysounds

// 16-bit mono samples of a square wave at 441 Hz with the given peak.
std::vector<uint8_t> tone(int frames, int16_t peak);

class AudioTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Makes the audio system, with its channels unless told otherwise.
    void makeAudio(const AudioBufferParams* buffers = &kGameBuffers);
    void destroyAudio();
    // Main-loop passes of the host, each serving the voice as the game does.
    void passes(int count);
    // The largest left-channel value of the mix over the last `count` passes
    // (about 315 frames each).
    int peakOfLastPasses(int count) const;
    // The stereo frames pulled so far.
    size_t framesPulled() const { return host.audio().size() / 2; }

    std::unique_ptr<ScopedTempDir> dir;
    host::HeadlessHost host;
    std::vector<uint8_t> heapSpace;
    RMemHeap* heap = nullptr;
    std::unique_ptr<AudioDecoderSet> wholeSet;
    std::unique_ptr<AudioDecoderSet> streamSet;
    static constexpr SoundPosition kHere = {0, 0};

private:
    host::Host* previousHost_ = nullptr;
    std::vector<size_t> passEnds_;
};

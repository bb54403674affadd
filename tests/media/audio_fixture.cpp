/*
 * Surrounds the audio system with what it needs for a test: driver files in a temporary folder, a
 * heap and a headless host. Sounds live in a map shared by all decoder sets; opening one finds it
 * by id, rewinds it and sets its format, and each read then copies as much as the target has room
 * for. Running passes moves playback on and notes how many frames were pulled, from which the peak
 * of recent passes is measured.
 */
#include "tests/media/audio_fixture.h"

#include <algorithm>
#include <cstring>
#include <map>

#include "media/audio/audiobuf.h"
#include "media/audio/audioerr.h"
#include "media/audio/sounddesc.h"
#include "tests/support/core/core_state.h"

namespace memorysounds {
namespace {

struct Stream {
    std::vector<uint8_t> bytes;
    size_t at = 0;
    int reads = 0;
};
std::map<RES_ID, Stream> sounds;
std::vector<RES_ID> openLog;

// Only a successful open rewinds the stream and enters the log; a missing or oversized sound
// returns before both.
int32_t open(AudioDataBuffer& target, SoundDescriptor& descriptor, bool mustFit) {
    auto found = sounds.find(descriptor.currentId);
    if (found == sounds.end())
        return kAudioCannotOpen;
    // A whole sound has to fit in one filling, while a streamed one may be longer because its
    // buffer is refilled.
    if (mustFit && static_cast<int32_t>(found->second.bytes.size()) > target.room)
        return kAudioTooLarge;
    found->second.at = 0;
    openLog.push_back(descriptor.currentId);
    descriptor.stereo = 0;
    descriptor.playbackRate = 22050;
    descriptor.sixteenBit = 1;
    return 0;
}
int32_t openWhole(AudioDataBuffer& target, SoundDescriptor& descriptor) {
    return open(target, descriptor, true);
}
int32_t openStream(AudioDataBuffer& target, SoundDescriptor& descriptor) {
    return open(target, descriptor, false);
}

int32_t read(AudioDataBuffer& target, SoundDescriptor& descriptor) {
    // at() throws for an unknown id, so read relies on an earlier successful open.
    Stream& stream = sounds.at(descriptor.currentId);
    ++stream.reads;
    const size_t left = stream.bytes.size() - stream.at;
    const size_t count = std::min<size_t>(left, static_cast<size_t>(target.room));
    std::memcpy(target.putPos, stream.bytes.data() + stream.at, count);
    stream.at += count;
    target.written(static_cast<int32_t>(count));
    // Bit 1 is set on each read and bit 2 once nothing is left: 200 bytes read into room for 120
    // answer 1, then 3.
    return 1 | (stream.at == stream.bytes.size() ? 2 : 0);
}

int32_t close(AudioDataBuffer&, SoundDescriptor&) {
    return 0;
}

std::unique_ptr<AudioDecoderSet> setOf(AudioDecoder::LeafCall openCall) {
    auto set = std::make_unique<AudioDecoderSet>();
    set->add(std::make_unique<AudioDecoder>(read, openCall, close));
    return set;
}

}  // namespace

void add(RES_ID id, std::vector<uint8_t> bytes) {
    // Adding an id again replaces its bytes and resets its read count.
    sounds[id] = Stream{std::move(bytes)};
}
void clear() {
    sounds.clear();
    openLog.clear();
}
int reads(RES_ID id) {
    return sounds.at(id).reads;
}
const std::vector<RES_ID>& opened() {
    return openLog;
}
std::unique_ptr<AudioDecoderSet> wholeSet() {
    return setOf(openWhole);
}
std::unique_ptr<AudioDecoderSet> streamSet() {
    return setOf(openStream);
}

}  // namespace memorysounds

std::vector<uint8_t> tone(int frames, int16_t peak) {
    std::vector<uint8_t> bytes;
    for (int i = 0; i < frames; ++i) {
        // The sign changes every 25 frames, so a cycle takes 50, and 22050 / 50 gives 441 Hz.
        // Samples go out low byte first.
        const int16_t v = (i / 25) % 2 ? peak : static_cast<int16_t>(-peak);
        bytes.push_back(static_cast<uint8_t>(v));
        bytes.push_back(static_cast<uint8_t>(v >> 8));
    }
    return bytes;
}

void AudioTest::SetUp() {
    resetCoreState();
    memorysounds::clear();
    dir = std::make_unique<ScopedTempDir>();
    std::filesystem::create_directory(dir->path() / "DRIVERS");
    dir->write("DRIVERS/DIG.INI", "[Digital]\nDevice=host\n");
    dir->write("DRIVERS/MDI.INI", "[Music]\nDevice=synth\n");
    heapFreesEnabled = 1;
    heapSpace.resize(4 << 20);
    heap = RMemCreateHeap(heapSpace.data(), heapSpace.size());
    ASSERT_NE(heap, nullptr);
    previousHost_ = host::current();
    host::setCurrent(&host);
    host.keepAudio(true);
    wholeSet = memorysounds::wholeSet();
    streamSet = memorysounds::streamSet();
}

void AudioTest::TearDown() {
    // The audio system goes first, while the heap, the host and the decoder sets it works with
    // still exist.
    destroyAudio();
    wholeSet.reset();
    streamSet.reset();
    host::setCurrent(previousHost_);
    RMemRemoveHeap(heap);
    dir.reset();
    resetCoreState();
}

void AudioTest::makeAudio(const AudioBufferParams* buffers) {
    audio = new AudioInterface("DRIVERS");
    if (buffers)
        audio->initBuffers(*buffers);
}

void AudioTest::destroyAudio() {
    delete audio;
    audio = nullptr;
}

void AudioTest::passes(int count) {
    for (int i = 0; i < count; ++i) {
        // The voice is served before the host pulls, so that data it hands over can be mixed in
        // the same pass.
        if (audio && audio->voiceActive())
            audio->serviceVoice();
        host.endPass(false);
        passEnds_.push_back(framesPulled());
    }
}

int AudioTest::peakOfLastPasses(int count) const {
    // With pass ends 315, 630 and 945 and a count of 2, index 3 - 2 - 1 = 0 gives 315 as the
    // start. If fewer passes have run, the whole mix is measured.
    const size_t from =
        passEnds_.size() > static_cast<size_t>(count) ? passEnds_[passEnds_.size() - count - 1] : 0;
    int peak = 0;
    for (size_t frame = from; frame < framesPulled(); ++frame)
        peak = std::max(peak, std::abs(static_cast<int>(host.audio()[2 * frame])));
    return peak;
}

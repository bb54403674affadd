// Fuzzes the voice codec: the magic scan, the header and every command read
// from the input, handed over in pieces of a size the input's length picks,
// into a target of small parts. Every failure must be one of the codec's
// audio errors, never a crash or a touch outside its arrays.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/errors/errors.h"
#include "media/voice/voicecodec.h"
#include "tools/lib/sound/voicememory.h"

namespace {

// A few blocks of zeros can stand for megabytes of samples: the output is
// counted and dropped, and decoding stops after this much.
constexpr int64_t kLargestOutput = 64 << 20;

class DroppingTarget : public VoiceTarget {
public:
    bool busy() override { return false; }
    int32_t room() override { return static_cast<int32_t>(part_.size()); }
    uint8_t* putPos() override { return part_.data(); }
    void written(int32_t count) override { total += count; }
    void submit() override {}

    int64_t total = 0;

private:
    std::vector<uint8_t> part_ = std::vector<uint8_t>(3000);
};

void ignoreText(const char*) {}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SetMessageHook(ignoreText);
    const std::vector<uint8_t> stream(data, data + size);
    VoiceMemorySource source(stream, static_cast<int32_t>(1 + size % 97));
    DroppingTarget target;
    try {
        voiceDecoderOpen(target, source);
        while (!(voiceDecoderRead(target, source) & kVoiceStreamEnded) &&
               target.total < kLargestOutput) {
        }
    } catch (const EngineError&) {
    }
    voiceDecoderClose(source);
    return 0;
}

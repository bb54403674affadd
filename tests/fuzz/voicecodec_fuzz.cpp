// Fuzzes the voice codec: the magic scan, the header and every command read
// from the input, handed over in pieces of a size the input's length picks,
// into a target of small parts. Every failure must be one of the codec's
// audio errors, never a crash or a touch outside its arrays.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/errors/errors.h"
#include "media/voice/voicecodec.h"
#include "tests/fuzz/fuzzreach.h"
#include "tests/fuzz/scratch.h"
#include "tools/lib/sound/voicememory.h"

namespace {

// A few blocks of zeros can stand for megabytes of samples: the output is
// counted and dropped, and decoding stops after this much.
constexpr int64_t kLargestOutput = 64 << 20;

constexpr const char* kDecoded = "a voice stream decoded";
const FuzzPromises promises{kDecoded};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const FuzzInput input = startFuzzInput();
    const std::vector<uint8_t> stream(data, data + size);
    VoiceMemorySource source(stream, static_cast<int32_t>(1 + size % 97));
    VoiceCountingTarget target(3000);
    try {
        voiceDecoderOpen(target, source);
        while (!(voiceDecoderRead(target, source) & kVoiceStreamEnded) &&
               target.total < kLargestOutput) {
        }
        if (target.total > 0)
            fuzzReached(kDecoded);
    } catch (const EngineError&) {
    }
    voiceDecoderClose(source);
    return 0;
}

// The decompressing decoder's functions over the one stream the program
// decodes at a time.
#include <memory>

#include "media/voice/voicecodec.h"
#include "media/voice/voicestream.h"

namespace {

// Decoding steps of one read at most: a block of one channel each.
constexpr int32_t kStepsPerRead = 32;

std::unique_ptr<VoiceStream> theStream;

}  // namespace

const VoiceStream* currentVoiceStream() {
    return theStream.get();
}

int32_t voiceDecoderOpen(VoiceTarget&, VoiceSource& source) {
    theStream = std::make_unique<VoiceStream>();
    return source.open();
}

// Each read decodes until a part has gone to the sound library or the steps
// run out; the end is reported once every decoded byte is in the target, and
// what the target holds stays there for the caller to hand over.
int32_t voiceDecoderRead(VoiceTarget& target, VoiceSource& source) {
    if (!theStream)
        return kVoiceStreamEnded;
    int32_t status = 0;
    for (int32_t n = 0; n < kStepsPerRead && status == 0; ++n) {
        if (theStream->step(source, target).handedOver)
            status |= kVoicePartHandedOver;
        if (theStream->finished())
            status |= kVoiceStreamEnded;
    }
    return status;
}

int32_t voiceDecoderClose(VoiceSource& source) {
    source.close();
    theStream.reset();
    return 0;
}

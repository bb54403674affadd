// The voice encoder: writes samples as a compressed voice stream that the
// codec reads back exactly.
#pragma once

#include <cstdint>
#include <vector>

// Samples in the file type's values (for example 0 to 255 for unsigned 8-bit,
// -32768 to 32767 for signed 16-bit), channels interleaved.
struct VoicePcm {
    int32_t channels = 1;
    std::vector<int32_t> samples;
};

// Which block command the encoder uses: the one that takes the fewest bits,
// or always the one named (a block of zeros still takes the zero command).
enum class VoicePredictor { best, diff0, diff1, diff2, diff3, linear };

struct VoiceEncoding {
    // The program's own magic, or the published one.
    bool ownMagic = true;
    int32_t version = 2;
    // 1 to 6: the linear sample formats.
    int32_t fileType = 5;
    // 256 for version 0, whose header cannot say otherwise.
    int32_t blockSize = 256;
    // The highest order of the linear predictor; 0 leaves it out.
    int32_t maxOrder = 0;
    // Means kept per channel; -1 for the version's default.
    int32_t meanCount = -1;
    VoicePredictor predictor = VoicePredictor::best;
    // Samples that share low zero bits are sent without them.
    bool shiftOutZeroBits = true;
    // Bytes sent ahead of the first block in the verbatim command (function
    // code 9), which other readers of the published format expect to hold
    // the header of the source file. The codec ends a stream at that code.
    std::vector<uint8_t> verbatim;
};

std::vector<uint8_t> encodeVoice(const VoicePcm& pcm, const VoiceEncoding& encoding);

// Streams of the published magic made by the encoder decode as the reference
// decoder (the ffmpeg command) decodes them, and give back the source
// samples, for every version and command the reference reads. The reference
// wants the source's header in a verbatim section first, which the codec
// takes for the end of the stream: each stream is made twice, with and
// without that section, and the blocks that follow are the same.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/process/tempdir.h"
#include "tools/lib/sound/voiceencoder.h"
#include "tools/lib/sound/voicememory.h"
#include "tools/lib/sound/wavfile.h"

namespace {

using Bytes = std::vector<uint8_t>;

// A voice-like test signal: two partials under an envelope, a stretch of
// silence, and samples that all share low zero bits in the second half.
VoicePcm signal(int32_t channels, int32_t frames, int32_t fileType) {
    VoicePcm pcm;
    pcm.channels = channels;
    const bool wide = fileType >= 3;
    const double amplitude = wide ? 9000 : 50;
    const int32_t bias = (fileType == 2) ? 128 : (fileType == 4 || fileType == 6) ? 32768 : 0;
    for (int32_t i = 0; i < frames; ++i)
        for (int32_t c = 0; c < channels; ++c) {
            const double t = i / 22050.0;
            const double envelope = std::sin(3.14159 * i / frames);
            double v = amplitude * envelope *
                       (std::sin(2 * 3.14159 * (220 + 110 * c) * t) +
                        0.4 * std::sin(2 * 3.14159 * 1370 * t + c));
            if (i > frames / 3 && i < frames / 3 + 700)
                v = 0;
            auto s = static_cast<int32_t>(std::lround(v));
            if (i > frames / 2 && wide)
                s &= ~7;
            pcm.samples.push_back(s + bias);
        }
    return pcm;
}

// The samples as the file type writes them.
Bytes bytesOf(const VoicePcm& pcm, int32_t fileType) {
    Bytes out;
    for (int32_t s : pcm.samples) {
        if (fileType <= 2) {
            out.push_back(static_cast<uint8_t>(s));
        } else if (fileType <= 4) {
            out.push_back(static_cast<uint8_t>(s >> 8));
            out.push_back(static_cast<uint8_t>(s));
        } else {
            out.push_back(static_cast<uint8_t>(s));
            out.push_back(static_cast<uint8_t>(s >> 8));
        }
    }
    return out;
}

const char* rawFormat(int32_t fileType) {
    switch (fileType) {
        case 2:
            return "u8";
        case 3:
            return "s16be";
        default:
            return "s16le";
    }
}

// The reference decoder's output for each stream in the file type's format
// (2, 3 or 5), from one run of the command.
std::vector<Bytes> reference(const std::vector<Bytes>& streams, const std::vector<int32_t>& types) {
    ScopedTempDir dir;
    std::string inputs, outputs;
    for (size_t i = 0; i < streams.size(); ++i) {
        const std::string name = std::to_string(i);
        dir.write(name + ".in", std::string(streams[i].begin(), streams[i].end()));
        inputs += " -i " + name + ".in";
        outputs += " -map " + name + " -f " + rawFormat(types[i]) + " " + name + ".raw";
    }
    const std::string command = "ffmpeg -nostdin -v error -y" + inputs + outputs + " 2>err.txt";
    EXPECT_EQ(std::system(command.c_str()), 0) << dir.read("err.txt");
    std::vector<Bytes> decoded;
    for (size_t i = 0; i < streams.size(); ++i) {
        const std::string out = dir.read(std::to_string(i) + ".raw");
        decoded.emplace_back(out.begin(), out.end());
    }
    return decoded;
}

Bytes wavHeaderFor(const VoicePcm& pcm, int32_t fileType) {
    WavAudio audio;
    audio.channels = pcm.channels;
    audio.bits = fileType <= 2 ? 8 : 16;
    audio.data.resize(pcm.samples.size() * static_cast<size_t>(audio.bits / 8));
    Bytes header = wavBytes(audio);
    header.resize(44);
    return header;
}

struct Case {
    int32_t version;
    VoicePredictor predictor;
    int32_t channels;
    int32_t fileType;
};

std::string describe(const Case& c) {
    return "version " + std::to_string(c.version) + ", predictor " +
           std::to_string(static_cast<int>(c.predictor)) + ", " + std::to_string(c.channels) +
           " channels, type " + std::to_string(c.fileType);
}

// The stream of the published magic, and the same with the verbatim section
// that the reference wants.
std::pair<Bytes, Bytes> streams(const VoicePcm& pcm, const Case& c) {
    VoiceEncoding encoding;
    encoding.ownMagic = false;
    encoding.version = c.version;
    encoding.fileType = c.fileType;
    encoding.blockSize = 200;
    encoding.maxOrder = 6;
    encoding.predictor = c.predictor;
    const Bytes plain = encodeVoice(pcm, encoding);
    encoding.verbatim = wavHeaderFor(pcm, c.fileType);
    return {plain, encodeVoice(pcm, encoding)};
}

constexpr VoicePredictor kPredictors[] = {VoicePredictor::best,  VoicePredictor::diff0,
                                          VoicePredictor::diff1, VoicePredictor::diff2,
                                          VoicePredictor::diff3, VoicePredictor::linear};

// 3001 frames: the last block is short and needs the block size command.
constexpr int32_t kFrames = 3001;

}  // namespace

// The reference reads every version the codec accepts, and file types 2, 3
// and 5.
TEST(VoiceReferenceTest, DecodesAsTheReference) {
    std::vector<Case> cases;
    for (int32_t version : {0, 1, 2, 3, 4, 5, 6, 7})
        for (VoicePredictor predictor : kPredictors)
            if (version > 0 || predictor != VoicePredictor::linear)
                cases.push_back({version, predictor, 1, 5});
    for (int32_t fileType : {2, 3, 5})
        cases.push_back({2, VoicePredictor::best, 2, fileType});

    std::vector<Bytes> plain, withVerbatim, source;
    std::vector<int32_t> types;
    for (const Case& c : cases) {
        const VoicePcm pcm = signal(c.channels, kFrames, c.fileType);
        auto [stream, referenceStream] = streams(pcm, c);
        plain.push_back(std::move(stream));
        withVerbatim.push_back(std::move(referenceStream));
        source.push_back(bytesOf(pcm, c.fileType));
        types.push_back(c.fileType);
    }
    const std::vector<Bytes> expected = reference(withVerbatim, types);
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(describe(cases[i]));
        const VoiceDecoding decoded = decodeVoice(plain[i]);
        EXPECT_FALSE(decoded.failed);
        EXPECT_EQ(decoded.output, source[i]);
        EXPECT_TRUE(decoded.output == expected[i]);
    }
}

// Every linear file type gives back the source samples.
TEST(VoiceReferenceTest, GivesBackTheSourceSamplesOfEveryType) {
    std::vector<Case> cases;
    for (int32_t fileType = 1; fileType <= 6; ++fileType)
        cases.push_back({3, VoicePredictor::linear, 2, fileType});

    for (const Case& c : cases) {
        SCOPED_TRACE(describe(c));
        const VoicePcm pcm = signal(c.channels, kFrames, c.fileType);
        const VoiceDecoding decoded = decodeVoice(streams(pcm, c).first);
        EXPECT_FALSE(decoded.failed);
        EXPECT_EQ(decoded.output, bytesOf(pcm, c.fileType));
    }
}

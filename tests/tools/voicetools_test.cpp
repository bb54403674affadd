// The voice tools as commands: voiceenc writes a WAV file's samples as a
// voice stream, voicedec gives back the bytes or a WAV file; the demo
// world's voices decode to what espeak-ng spoke.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/support/process/tempdir.h"
#include "tools/lib/sound/wavfile.h"

namespace {

// The tools are found through the build directory, while the tests pass bare file names that
// resolve in the working directory.
const std::string kTools = std::string(QZV2_BUILD_DIR) + "/tools/";

// Each call overwrites err.txt, so a test must read one command's messages before it runs the
// next.
int run(const std::string& command) {
    const int status = std::system((kTools + command + " 2>err.txt").c_str());
    // A status that is no normal exit becomes -1, which matches none of the exit codes 0, 1 and 2
    // the tests expect.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Makes 5000 samples per channel, interleaved, from a fast sawtooth plus a slow one. Values stay
// within -1000 to 1298, so the cast to 16 bits loses nothing, and the same call gives the same
// bytes each time.
WavAudio speechLike(int32_t channels) {
    WavAudio audio;
    audio.channels = channels;
    for (int32_t i = 0; i < 5000 * channels; ++i) {
        const auto s = static_cast<int16_t>((i * 37) % 2000 - 1000 + (i / 7) % 300);
        // Low byte first, as WAV stores samples: the first one, -1000 or 0xFC18, becomes 18 FC.
        audio.data.push_back(static_cast<uint8_t>(s));
        audio.data.push_back(static_cast<uint8_t>(s >> 8));
    }
    return audio;
}

WavAudio readBack(const std::string& path) {
    WavAudio audio;
    std::string error;
    // An ASSERT macro cannot be used in a function that returns a value, so after a failed read
    // the test goes on and compares whatever audio holds.
    EXPECT_TRUE(readWav(path, audio, error)) << error;
    return audio;
}

}  // namespace

TEST(VoiceToolsTest, EncodedWavDecodesToItsSamples) {
    ScopedTempDir dir;
    for (int32_t channels : {1, 2}) {
        const WavAudio source = speechLike(channels);
        ASSERT_TRUE(writeWav("in.wav", source));
        ASSERT_EQ(run("voiceenc --order 8 in.wav voice.voc"), 0) << dir.read("err.txt");
        ASSERT_EQ(run("voicedec voice.voc out.raw"), 0) << dir.read("err.txt");
        const std::string raw = dir.read("out.raw");
        // The comparison is byte for byte: the round trip must be lossless, not merely close.
        EXPECT_EQ(std::vector<uint8_t>(raw.begin(), raw.end()), source.data);

        ASSERT_EQ(run("voicedec --wav voice.voc out.wav"), 0) << dir.read("err.txt");
        const WavAudio decoded = readBack("out.wav");
        // voicedec is told no channel count, so the 1 or 2 has to come out of the stream itself.
        EXPECT_EQ(decoded.channels, channels);
        EXPECT_EQ(decoded.rate, 22050);
        EXPECT_EQ(decoded.bits, 16);
        EXPECT_EQ(decoded.data, source.data);
    }
}

// The WAV file of an unsigned 16-bit stream holds signed samples; the raw
// output keeps the stream's own format.
TEST(VoiceToolsTest, WavOutputConvertsTheFileTypesFormat) {
    ScopedTempDir dir;
    const WavAudio source = speechLike(1);
    ASSERT_TRUE(writeWav("in.wav", source));
    ASSERT_EQ(run("voiceenc --type 4 --version 1 in.wav voice.voc"), 0) << dir.read("err.txt");
    ASSERT_EQ(run("voicedec voice.voc out.raw"), 0);
    const std::string raw = dir.read("out.raw");
    // Stops the test before raw is indexed if the size is wrong.
    ASSERT_EQ(raw.size(), source.data.size());
    // High byte first, biased by 32768.
    EXPECT_EQ(static_cast<uint8_t>(raw[0]), source.data[1] ^ 0x80);
    // The first sample, -1000, is 18 FC in the WAV file; adding 32768 gives 31768, or 0x7C18, so
    // the raw output starts 7C 18.
    EXPECT_EQ(static_cast<uint8_t>(raw[1]), source.data[0]);
    ASSERT_EQ(run("voicedec --wav voice.voc out.wav"), 0);
    EXPECT_EQ(readBack("out.wav").data, source.data);
}

TEST(VoiceToolsTest, DecoderReportsTheCodecsFailure) {
    ScopedTempDir dir;
    dir.write("bad.voc", "not a voice stream");
    EXPECT_EQ(run("voicedec bad.voc out.raw"), 1);
    EXPECT_NE(dir.read("err.txt").find("Audio Interface: Compression - No Magic ID"),
              std::string::npos);
    // A wrong number of names exits with 2, apart from the 1 of a stream that fails to decode.
    EXPECT_EQ(run("voicedec only-one-name"), 2);
    EXPECT_EQ(run("voiceenc --type 2 in.wav out.voc"), 1);
}

// The stream is read with a bound: a device without an end and a folder are
// refused, with nothing written.
TEST(VoiceToolsTest, DecoderRefusesAFolderAndAStreamWithoutEnd) {
    ScopedTempDir dir;
    std::filesystem::create_directory("folder");
    const struct {
        const char* in;
        const char* error;
    } cases[] = {
        {"/dev/zero", "voicedec: /dev/zero: the voice stream is larger than 67108864 bytes\n"},
        {"folder", "voicedec: folder: the voice stream is a folder\n"},
        {"missing", "voicedec: missing: cannot read the voice stream\n"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(run(std::string("voicedec ") + c.in + " out.raw"), 1) << c.in;
        // The whole of err.txt must match, so an additional line of output fails the test too.
        EXPECT_EQ(dir.read("err.txt"), c.error);
        // The cases share one folder, so an out.raw left by one would also fail those after it.
        EXPECT_FALSE(std::filesystem::exists("out.raw")) << c.in;
    }
}

TEST(VoiceToolsTest, DemoVoicesDecodeToWhatWasSpoken) {
    ScopedTempDir dir;
    const std::string voices = std::string(QZV2_BUILD_DIR) + "/demo-voices/";
    for (const char* voice : {"A001", "A002", "A003"}) {
        SCOPED_TRACE(voice);
        ASSERT_EQ(run("voicedec --wav " + voices + voice + ".VOC out.wav"), 0);
        const WavAudio spoken = readBack(voices + voice + ".wav");
        EXPECT_EQ(spoken.rate, 22050);
        // Compares only sample data, so the headers of the two WAV files may differ.
        EXPECT_EQ(readBack("out.wav").data, spoken.data);
    }
}

// Smacker files as the writer makes them, decoded by FFmpeg: the frames,
// their palettes and the sound track come back as they were given, whatever
// the blocks and runs they were coded in.
#include <gtest/gtest.h>

#include <fstream>

#include "tests/support/media/smacker_reference.h"
#include "tests/support/process/tempdir.h"
#include "tools/lib/resources/hreswriter.h"
#include "tools/lib/sound/smackerwriter.h"

namespace {

std::array<uint8_t, 768> greys(int lift) {
    std::array<uint8_t, 768> palette{};
    for (size_t i = 0; i < palette.size(); ++i)
        palette[i] = uint8_t(std::min<int>(63, int(i / 12) + lift));
    return palette;
}

// Five frames of 64x48 with every kind of block: a square that moves (mono
// and solid blocks, void where nothing changed) over scattered dots (full
// blocks), the palette brightening on the first three.
SmackerMovie fiveFrames() {
    SmackerMovie movie;
    movie.width = 64;
    movie.height = 48;
    for (int n = 0; n < 5; ++n) {
        std::vector<uint8_t> pixels(64 * 48);
        for (int y = 0; y < 48; ++y)
            for (int x = 0; x < 64; ++x) {
                const bool square = x >= 4 + 6 * n && x < 14 + 6 * n && y >= 8 && y < 18;
                const bool dot = (x * 7 + y * 3) % 5 == 0 && y >= 32;
                pixels[size_t(y * 64 + x)] = square ? 200 : dot ? uint8_t(x + y) : 40;
            }
        movie.frames.push_back(pixels);
        movie.palettes.push_back(greys(std::min(n, 2)));
    }
    return movie;
}

SmackerDecoding roundTrip(const SmackerMovie& movie) {
    ScopedTempDir dir;
    const std::vector<uint8_t> bytes = encodeSmacker(movie);
    dir.write("TEST.SMK", std::string(bytes.begin(), bytes.end()));
    return decodeSmacker((dir.path() / "TEST.SMK").string());
}

void expectPictures(const SmackerMovie& movie, const SmackerDecoding& decoded) {
    ASSERT_TRUE(decoded.opened);
    ASSERT_EQ(decoded.frames.size(), movie.frames.size());
    for (size_t n = 0; n < movie.frames.size(); ++n) {
        EXPECT_EQ(decoded.frames[n], movie.frames[n]) << n;
        EXPECT_EQ(decoded.palettes[n], movie.palettes[n]) << n;
    }
}

TEST(SmackerWriterTest, FramesAndEveryFormOfSoundTrackComeBackAsGiven) {
    struct Case {
        int bits, channels;
    };
    for (const Case c : {Case{8, 1}, Case{8, 2}, Case{16, 1}, Case{16, 2}}) {
        SCOPED_TRACE(std::to_string(c.bits) + " bits, " + std::to_string(c.channels) + " channels");
        SmackerMovie movie = fiveFrames();
        movie.sound = {11025, c.channels, c.bits, {}};
        // 0.3 s of a ramp; the video lasts 0.5 s, the rest is silence.
        const size_t frameBytes = size_t(c.channels * c.bits / 8);
        for (size_t i = 0; i < 3307 * frameBytes; ++i)
            movie.sound.bytes.push_back(uint8_t(i * 7 + i / 5));
        const SmackerDecoding decoded = roundTrip(movie);
        expectPictures(movie, decoded);
        EXPECT_EQ(decoded.soundRate, 11025);
        EXPECT_EQ(decoded.soundChannels, c.channels);
        EXPECT_EQ(decoded.soundBits, c.bits);
        std::vector<uint8_t> expected = movie.sound.bytes;
        expected.resize(5512 * frameBytes, c.bits == 8 ? 0x80 : 0);
        EXPECT_EQ(decoded.sound, expected);
    }
}

TEST(SmackerWriterTest, RunsOfEveryLengthAreCodedInThePiecesTheFormatHas) {
    // A 640x480 frame of one colour (19,200 blocks in runs of 2048 and what
    // is left), then a frame whose first k blocks change colour: one run of k
    // solid blocks and one of the void blocks after them.
    for (const int k : {1, 59, 60, 127, 128, 129, 2047, 2048, 2049, 19200}) {
        SCOPED_TRACE(k);
        SmackerMovie movie;
        movie.width = 640;
        movie.height = 480;
        movie.frames.assign(2, std::vector<uint8_t>(640 * 480, 9));
        for (int block = 0; block < k; ++block)
            for (int row = 0; row < 4; ++row)
                for (int column = 0; column < 4; ++column)
                    movie.frames[1][size_t((block / 160 * 4 + row) * 640 + block % 160 * 4 +
                                           column)] = 77;
        movie.palettes.assign(2, greys(0));
        expectPictures(movie, roundTrip(movie));
    }
}

TEST(SmackerWriterTest, APaletteChangeSkipsTheColoursThatStay) {
    SmackerMovie movie = fiveFrames();
    // Only the last colour changes, after 255 that stay (more than one skip
    // can pass over); then only colours 0 and 128.
    movie.palettes[3] = movie.palettes[2];
    movie.palettes[3][765] = 1;
    movie.palettes[4] = movie.palettes[3];
    movie.palettes[4][0] = 63;
    movie.palettes[4][384] = 5;
    expectPictures(movie, roundTrip(movie));
}

TEST(SmackerWriterTest, MoviesTheFormatCannotHoldAreRefused) {
    SmackerMovie notFour = fiveFrames();
    notFour.width = 62;
    SmackerMovie noFrames = fiveFrames();
    noFrames.frames.clear();
    noFrames.palettes.clear();
    SmackerMovie oddSound = fiveFrames();
    oddSound.sound = {22050, 3, 16, {0, 0, 0, 0, 0, 0}};
    for (const SmackerMovie* movie : {&notFour, &noFrames, &oddSound})
        EXPECT_THROW(encodeSmacker(*movie), HresError);
}

}  // namespace

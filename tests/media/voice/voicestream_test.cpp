// The stream as the codec reads it, on streams made by hand: the scan for
// either magic, the headers of version 0 and later, the file types' sample
// formats, the commands, and the failures on bad input.
#include <gtest/gtest.h>

#include <string>

#include "core/errors/errors.h"
#include "tests/media/handmade.h"
#include "tools/lib/sound/voicememory.h"

namespace {

std::string& lastMessage() {
    static std::string text;
    return text;
}

void keepMessage(const char* text) {
    lastMessage() = text;
}

class VoiceStreamTest : public testing::Test {
protected:
    void SetUp() override {
        lastMessage().clear();
        SetMessageHook(keepMessage);
    }
    void TearDown() override { SetMessageHook(nullptr); }
};

// After the magic: version 1, type 5, one channel, blocks of 4, no means,
// one block, quit.
VoiceBitWriter fourSamples() {
    VoiceBitWriter bits;
    longHeader(bits, 5, 1, 4);
    diff0Block(bits, {1, -2, 3, 300});
    command(bits, kVoiceQuit);
    return bits;
}
const Bytes kFourSamples = s16({1, -2, 3, 300});

}  // namespace

TEST_F(VoiceStreamTest, ScansForEitherMagicPassingOnWhatComesBefore) {
    struct Case {
        std::string lead;  // before the version byte 1
        std::string passed;
    } cases[] = {
        {"hovc", ""},
        {"ajkg", ""},
        {"HOVC", ""},
        {"HoVc", ""},
        // The two magics mixed letter by letter.
        {"hjvg", ""},
        {"riff\r\nhovc", "riff\r\n"},
        // The published magic is compared exactly: its capitals are other bytes.
        {"AJKGhovc", "AJKG"},
        // A mismatch passes on what matched as the own magic's letters; a byte
        // that starts the magic starts it anew.
        {"ajxhovc", "hox"},
        {"hovhovc", "hov"},
        {"hhovc", "h"},
        // A version byte above 7 is no version: scanning goes on.
        {std::string("hovc\x08") + "hovc", "hovc\x08"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lead);
        const VoiceDecoding decoded = decodeVoice(handMade(c.lead + '\x01', fourSamples()));
        EXPECT_FALSE(decoded.failed) << lastMessage();
        EXPECT_EQ(decoded.output, text(c.passed) + kFourSamples);
        EXPECT_EQ(decoded.passedBytes, static_cast<int64_t>(c.passed.size()));
    }
}

TEST_F(VoiceStreamTest, VersionZeroReadsShortFormsWithBlocksOf256) {
    VoiceBitWriter bits;
    bits.putUnsigned(5, kVoiceTypeWidth);
    bits.putUnsigned(1, kVoiceChannelsWidth);
    // The energy is written one higher; energy 0 codes each residual in one
    // bit beside its unary prefix.
    bits.putUnsigned(kVoiceDiff0, kVoiceCommandWidth);
    bits.putUnsigned(1, kVoiceEnergyWidth);
    Bytes expected;
    for (int32_t i = 0; i < 256; ++i) {
        const int32_t r = i % 5 - 2;
        bits.putSigned(r, 0);
        expected = expected + s16({r});
    }
    // The block size command of version 0 is as wide as log2 of the block.
    command(bits, kVoiceBlockSize);
    bits.putUnsigned(2, 8);
    diff0Block(bits, {7, -7}, 4, 0);
    command(bits, kVoiceQuit);

    const VoiceDecoding decoded = decodeVoice(handMade(std::string("hovc") + '\0', bits));
    EXPECT_FALSE(decoded.failed) << lastMessage();
    EXPECT_EQ(decoded.output, expected + s16({7, -7}));
}

TEST_F(VoiceStreamTest, WritesEachFileTypesSampleFormat) {
    struct Case {
        uint32_t type;
        std::initializer_list<int32_t> residuals;
        Bytes expected;
    } cases[] = {
        // Type 0: mu-law ranks back to their bytes.
        {0, {-128, -1, 0, 127}, {0x00, 0x7F, 0xFF, 0x80}},
        // Ranks past the loudest bytes are held at them.
        {0, {-129, 128, -32768, 32767}, {0x00, 0x80, 0x00, 0x80}},
        {1, {-1, 5, 127, -128}, {0xFF, 0x05, 0x7F, 0x80}},
        // Unsigned types start their offset at the middle of their range.
        {2, {-128, -1, 0, 127}, {0x00, 0x7F, 0x80, 0xFF}},
        {3, {1, -2, 258, -32768}, {0x00, 0x01, 0xFF, 0xFE, 0x01, 0x02, 0x80, 0x00}},
        {4, {1, -2, 258, -32768}, {0x80, 0x01, 0x7F, 0xFE, 0x81, 0x02, 0x00, 0x00}},
        {5, {1, -2, 258, -32768}, {0x01, 0x00, 0xFE, 0xFF, 0x02, 0x01, 0x00, 0x80}},
        {6, {1, -2, 258, -32768}, {0x01, 0x80, 0xFE, 0x7F, 0x02, 0x81, 0x00, 0x00}},
        // Type 7: the G.711 mu-law byte of each 16-bit sample, clipped.
        {7, {0, -1, 1000, 40000}, {0xFF, 0x7F, 0xCE, 0x80}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        VoiceBitWriter bits;
        longHeader(bits, c.type, 1, 4);
        diff0Block(bits, c.residuals, 16);
        command(bits, kVoiceQuit);
        const VoiceDecoding decoded = decodeVoice(handMade("hovc\x01", bits));
        EXPECT_FALSE(decoded.failed) << lastMessage();
        EXPECT_EQ(decoded.output, c.expected);
    }
}

TEST_F(VoiceStreamTest, BitShiftScalesTheOutputAndTheTypeZeroRanks) {
    for (uint32_t type : {0u, 5u}) {
        VoiceBitWriter bits;
        longHeader(bits, type, 1, 2);
        command(bits, kVoiceBitShift);
        bits.putUnsigned(3, kVoiceBitShiftWidth);
        diff0Block(bits, {5, -3});
        command(bits, kVoiceQuit);
        const VoiceDecoding decoded = decodeVoice(handMade("hovc\x01", bits));
        EXPECT_FALSE(decoded.failed) << lastMessage();
        // Ranks 40 and -24 are the bytes 215 and 104.
        const Bytes expected = type == 0 ? Bytes{215, 104} : s16({40, -24});
        EXPECT_EQ(decoded.output, expected);
    }
}

// Blocks after a block size command take the new size, also one larger
// than the header's; the channels stay interleaved.
TEST_F(VoiceStreamTest, BlockSizeCommandChangesTheBlocksThatFollow) {
    VoiceBitWriter bits;
    longHeader(bits, 5, 2, 2);
    diff0Block(bits, {1, 2});
    diff0Block(bits, {-1, -2});
    command(bits, kVoiceBlockSize);
    bits.putLong(3);
    diff0Block(bits, {3, 4, 5});
    diff0Block(bits, {-3, -4, -5});
    command(bits, kVoiceQuit);
    const VoiceDecoding decoded = decodeVoice(handMade("hovc\x02", bits));
    EXPECT_FALSE(decoded.failed) << lastMessage();
    EXPECT_EQ(decoded.output, s16({1, -1, 2, -2, 3, -3, 4, -4, 5, -5}));
}

// The skip count takes the long form; the bytes after it are unsigned codes
// of width 7, as published streams write them, bytes of 128 and up too.
TEST_F(VoiceStreamTest, SkipBytesArePassedOn) {
    VoiceBitWriter bits;
    longHeader(bits, 5, 1, 4, 0, 0, 4);
    for (uint8_t byte : {uint8_t{'W'}, uint8_t{'A'}, uint8_t{'V'}, uint8_t{0xC8}})
        bits.putUnsigned(byte, kVoiceSkipByteWidth);
    diff0Block(bits, {1, -2, 3, 300});
    command(bits, kVoiceQuit);
    const VoiceDecoding decoded = decodeVoice(handMade("hovc\x01", bits));
    EXPECT_FALSE(decoded.failed) << lastMessage();
    EXPECT_EQ(decoded.output, text("WAV\xC8") + kFourSamples);
    EXPECT_EQ(decoded.passedBytes, 4);
}

// Quit, any code above 8 and the end of the input after a whole command end
// the stream; what follows is not read.
TEST_F(VoiceStreamTest, StreamEndsAtQuitAHigherCodeOrItsLastCommand) {
    for (uint32_t end : {uint32_t{kVoiceQuit}, 9u, 15u, 0u}) {
        SCOPED_TRACE(end);
        VoiceBitWriter bits;
        longHeader(bits, 5, 1, 4);
        diff0Block(bits, {1, -2, 3, 300});
        if (end != 0) {
            command(bits, end);
            diff0Block(bits, {9, 9, 9, 9});
        }
        const VoiceDecoding decoded = decodeVoice(handMade("hovc\x01", bits));
        EXPECT_FALSE(decoded.failed) << lastMessage();
        EXPECT_EQ(decoded.output, kFourSamples);
    }
}

// Means of past blocks set the offset of order 0: version 1 averages them,
// version 2 rounds.
TEST_F(VoiceStreamTest, MeansOfPastBlocksOffsetOrderZero) {
    for (uint8_t version : {1, 2}) {
        VoiceBitWriter bits;
        longHeader(bits, 5, 1, 2, 0, 2);
        diff0Block(bits, {10, 13});  // mean 11 (version 1) or 12 (rounded)
        diff0Block(bits, {0, 0});    // offset (0 + m) / 2
        command(bits, kVoiceQuit);
        const VoiceDecoding decoded =
            decodeVoice(handMade(std::string("hovc") + static_cast<char>(version), bits));
        EXPECT_FALSE(decoded.failed) << lastMessage();
        const int32_t offset = version == 1 ? 5 : 6;
        EXPECT_EQ(decoded.output, s16({10, 13, offset, offset}));
    }
}

TEST_F(VoiceStreamTest, BadInputFailsWithTheCodecsCode) {
    const auto header = [](uint32_t type, uint32_t channels, uint32_t blockSize,
                           uint32_t maxOrder = 0) {
        VoiceBitWriter bits;
        longHeader(bits, type, channels, blockSize, maxOrder);
        return bits;
    };
    struct Case {
        const char* what;
        Bytes stream;
        const char* text;
    };
    std::vector<Case> cases;
    cases.push_back({"no input", {}, "No Magic ID"});
    cases.push_back({"no magic", text("riff wave"), "No Magic ID"});
    cases.push_back({"type 8", handMade("hovc\x01", header(8, 1, 4)), "Bad Type"});
    cases.push_back({"no channel", handMade("hovc\x01", header(5, 0, 4)), "Read Failed"});
    cases.push_back({"9 channels", handMade("hovc\x01", header(5, 9, 4)), "Read Failed"});
    cases.push_back({"block size 0", handMade("hovc\x01", header(5, 1, 0)), "Read Failed"});
    cases.push_back({"block size 65536", handMade("hovc\x01", header(5, 1, 65536)), "Read Failed"});
    cases.push_back({"no header", text("hovc\x01"), "EOF In Stream"});
    {
        VoiceBitWriter bits = header(5, 1, 64);
        bits.putUnsigned(kVoiceDiff0, kVoiceCommandWidth);
        bits.putUnsigned(12, kVoiceEnergyWidth);
        for (int i = 0; i < 10; ++i)
            bits.putSigned(1000, 12);
        cases.push_back({"cut in a block", handMade("hovc\x01", bits), "EOF In Stream"});
    }
    {
        VoiceBitWriter bits = header(5, 1, 4);
        bits.putUnsigned(kVoiceDiff0, kVoiceCommandWidth);
        bits.putUnsigned(31, kVoiceEnergyWidth);  // residuals 32 bits wide
        cases.push_back({"energy 31", handMade("hovc\x01", bits), "Read Failed"});
    }
    {
        VoiceBitWriter bits = header(5, 1, 4);
        bits.putUnsigned(kVoiceDiff0, kVoiceCommandWidth);
        bits.putUnsigned(30, kVoiceEnergyWidth);
        // A prefix of 2 for 31 low bits: the value needs 33 bits.
        bits.putBits(0, 2);
        bits.putBits(1, 1);
        bits.putBits(0, 31);
        cases.push_back({"over-long prefix", handMade("hovc\x01", bits), "Read Failed"});
    }
    {
        // Order 4 reaches past the history of a stream without a predictor.
        VoiceBitWriter bits = header(5, 1, 4);
        bits.putUnsigned(kVoiceLpc, kVoiceCommandWidth);
        bits.putUnsigned(4, kVoiceEnergyWidth);
        bits.putUnsigned(4, kVoiceOrderWidth);
        cases.push_back({"order beyond the history", handMade("hovc\x01", bits), "Read Failed"});
    }
    {
        VoiceBitWriter bits = header(5, 1, 4);
        command(bits, kVoiceBitShift);
        bits.putUnsigned(32, kVoiceBitShiftWidth);
        cases.push_back({"bit shift 32", handMade("hovc\x01", bits), "Read Failed"});
    }
    {
        VoiceBitWriter bits = header(5, 1, 4);
        command(bits, kVoiceBlockSize);
        bits.putLong(70000);
        cases.push_back({"block size command 70000", handMade("hovc\x01", bits), "Read Failed"});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        lastMessage().clear();
        EXPECT_TRUE(decodeVoice(c.stream).failed);
        EXPECT_EQ(lastMessage(), std::string("Audio Interface: Compression - ") + c.text + "\n");
    }
}

// The integer codes of the stream, written by the encoder's bit writer and
// read back by the codec's bit reader, at the edges of their widths.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "core/errors/errors.h"
#include "media/voice/voicebits.h"
#include "tools/lib/sound/voicebitwriter.h"

namespace {

class BytesFeed : public VoiceByteFeed {
public:
    explicit BytesFeed(std::vector<uint8_t> bytes) : bytes_(std::move(bytes)) {}
    // Hands over at most 3 bytes at a time, so words arrive in pieces.
    int32_t take(uint8_t* to, int32_t max) override {
        const auto count = static_cast<int32_t>(
            std::min<size_t>({static_cast<size_t>(max), 3, bytes_.size() - pos_}));
        std::memcpy(to, bytes_.data() + pos_, static_cast<size_t>(count));
        pos_ += static_cast<size_t>(count);
        return count;
    }

private:
    std::vector<uint8_t> bytes_;
    size_t pos_ = 0;
};

void ignore(const char*) {}

}  // namespace

TEST(VoiceBitsTest, CodesReadBackAsWritten) {
    const uint32_t unsignedValues[] = {0, 1, 2, 7, 8, 1000, 65535, 0x7FFFFFFF, 0xFFFFFFFF};
    const int32_t signedValues[] = {0, 1, -1, 2, -2, 12345, -12345, INT32_MAX, INT32_MIN};
    VoiceBitWriter writer;
    for (int32_t width : {0, 1, 5, 16, 31, 32})
        for (uint32_t value : unsignedValues)
            if (width >= 32 || (value >> width) < 100)
                writer.putUnsigned(value, width);
    for (uint32_t value : unsignedValues)
        writer.putLong(value);
    for (int32_t value : signedValues)
        writer.putSigned(value, 31);
    for (int32_t value : {0, -1, 3, -4})
        writer.putSigned(value, 2);

    BytesFeed feed(writer.bytes());
    VoiceBitReader reader(feed);
    for (int32_t width : {0, 1, 5, 16, 31, 32})
        for (uint32_t value : unsignedValues)
            if (width >= 32 || (value >> width) < 100) {
                EXPECT_EQ(reader.readUnsigned(width), value) << "width " << width;
            }
    for (uint32_t value : unsignedValues)
        EXPECT_EQ(reader.readLong(), value);
    for (int32_t value : signedValues)
        EXPECT_EQ(reader.readSigned(31), value);
    for (int32_t value : {0, -1, 3, -4})
        EXPECT_EQ(reader.readSigned(2), value);
    // What is left is the zero padding of the last word.
    EXPECT_TRUE(reader.atEnd());
}

TEST(VoiceBitsTest, EndIsOnlyPaddingAfterTheLastWord) {
    VoiceBitWriter writer;
    writer.putUnsigned(5, 2);
    writer.putBits(0, 60);  // zero words, then a one: still a value to come
    writer.putBits(1, 1);
    BytesFeed feed(writer.bytes());
    VoiceBitReader reader(feed);
    EXPECT_EQ(reader.readUnsigned(2), 5u);
    EXPECT_FALSE(reader.atEnd());
    EXPECT_EQ(reader.readUnsigned(0), 60u);
    EXPECT_TRUE(reader.atEnd());
    // A word cut short is no word.
    SetMessageHook(ignore);
    BytesFeed cut({0, 0, 0});
    VoiceBitReader cutReader(cut);
    EXPECT_TRUE(cutReader.atEnd());
    EXPECT_THROW(cutReader.readUnsigned(0), EngineError);
    SetMessageHook(nullptr);
}

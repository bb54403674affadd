// How a voice stream predicts its samples: the fixed polynomial orders, the
// quantised linear predictor and the channel offset drawn from the means of
// past blocks. The encoder and the decoder share these, so their arithmetic
// cannot differ.
#pragma once

#include <cstdint>

// Commands of the stream, as their function codes.
enum VoiceCommand : uint32_t {
    kVoiceDiff0 = 0,
    kVoiceDiff1 = 1,
    kVoiceDiff2 = 2,
    kVoiceDiff3 = 3,
    kVoiceQuit = 4,
    kVoiceBlockSize = 5,
    kVoiceBitShift = 6,
    kVoiceLpc = 7,
    kVoiceZero = 8,
};

// Integer widths of the stream's fields.
constexpr int32_t kVoiceCommandWidth = 2;
constexpr int32_t kVoiceEnergyWidth = 3;
constexpr int32_t kVoiceBitShiftWidth = 2;
constexpr int32_t kVoiceOrderWidth = 2;
constexpr int32_t kVoiceCoefficientWidth = 5;
constexpr int32_t kVoiceTypeWidth = 4;
constexpr int32_t kVoiceChannelsWidth = 0;
constexpr int32_t kVoiceMeansWidth = 0;
constexpr int32_t kVoiceSkipCountWidth = 1;
constexpr int32_t kVoiceSkipByteWidth = 7;

constexpr int32_t kVoiceDefaultBlockSize = 256;

// Limits that keep a bad stream from asking for more than voices need; the
// codec refuses a stream beyond them.
constexpr uint32_t kVoiceMaxChannels = 8;
constexpr uint32_t kVoiceMaxBlockSize = 65535;
constexpr uint32_t kVoiceMaxOrder = 1024;
constexpr uint32_t kVoiceMaxMeans = 32768;
constexpr uint32_t kVoiceMaxBitShift = 31;
// The linear predictor's coefficients are fixed point with 5 fraction bits.
constexpr int32_t kVoiceLpcShift = 5;
// Samples of history a channel keeps at least: enough for order 3.
constexpr int32_t kVoiceMinHistory = 3;

// Versions 2 and up round the means and keep them at full scale.
inline bool voiceRoundsMeans(int32_t version) {
    return version >= 2;
}
// The constant term of the linear predictor: 32 once the version is above 1.
inline int32_t voiceLpcOffset(int32_t version) {
    return version > 1 ? 1 << kVoiceLpcShift : 0;
}
// The number of means a version starts with, before its header says.
inline int32_t voiceDefaultMeans(int32_t version) {
    return version >= 2 ? 4 : 0;
}

// The prediction of a fixed order (1 to 3) for the sample at `s`, from the
// samples before it.
inline int64_t predictFixed(uint32_t order, const int32_t* s) {
    switch (order) {
        case 1:
            return s[-1];
        case 2:
            return 2 * static_cast<int64_t>(s[-1]) - s[-2];
        default:
            return 3 * (static_cast<int64_t>(s[-1]) - s[-2]) + s[-3];
    }
}

// The linear prediction for the sample at `s`, on samples with `offset`
// taken off; `bias` is the rounding term less the offset's share,
// linearBias (below).
inline int64_t predictLinear(const int32_t* coefficients, int32_t order, int64_t bias,
                             const int32_t* s) {
    int64_t sum = bias;
    for (int32_t j = 0; j < order; ++j)
        sum += static_cast<int64_t>(coefficients[j]) * s[-j - 1];
    return sum >> kVoiceLpcShift;
}

inline int64_t linearBias(const int32_t* coefficients, int32_t order, int32_t version,
                          int32_t offset) {
    int64_t bias = voiceLpcOffset(version);
    for (int32_t j = 0; j < order; ++j)
        bias -= static_cast<int64_t>(coefficients[j]) * offset;
    return bias;
}

// The means of a channel's last blocks, oldest dropped first, kept in a ring
// the caller provides.
class VoiceMeans {
public:
    // `ring` holds `count` means, all set to `start`.
    void reset(int32_t* ring, int32_t count, int32_t start);
    // The offset of the next block: the mean of the means (rounded and taken
    // down by the bit shift for versions 2 and up), or `start` without means.
    int32_t offset(int32_t version, int32_t bitShift, int32_t start) const;
    // Pushes the mean of a block of `size` samples summing to `sum`.
    void push(int64_t sum, int32_t size, int32_t version, int32_t bitShift);

private:
    int32_t* ring_ = nullptr;
    int32_t count_ = 0;
    int32_t next_ = 0;
    int64_t sum_ = 0;
};

inline void VoiceMeans::reset(int32_t* ring, int32_t count, int32_t start) {
    ring_ = ring;
    count_ = count;
    next_ = 0;
    for (int32_t i = 0; i < count; ++i)
        ring[i] = start;
    sum_ = static_cast<int64_t>(start) * count;
}

inline int32_t VoiceMeans::offset(int32_t version, int32_t bitShift, int32_t start) const {
    if (count_ == 0)
        return start;
    if (!voiceRoundsMeans(version))
        return static_cast<int32_t>(sum_ / count_);
    const int64_t mean = (sum_ + count_ / 2) / count_;
    return static_cast<int32_t>(bitShift == 0 ? mean : mean >> (bitShift - 1) >> 1);
}

inline void VoiceMeans::push(int64_t sum, int32_t size, int32_t version, int32_t bitShift) {
    if (count_ == 0)
        return;
    int32_t mean;
    if (voiceRoundsMeans(version))
        mean = static_cast<int32_t>(((sum + size / 2) / size) * (int64_t{1} << bitShift));
    else
        mean = static_cast<int32_t>(sum / size);
    sum_ += static_cast<int64_t>(mean) - ring_[next_];
    ring_[next_] = mean;
    next_ = next_ + 1 == count_ ? 0 : next_ + 1;
}

/*
 * Encodes PCM samples as a compressed voice stream. Encoder::run writes the header, cuts the
 * samples into frames and ends with a quit command; writeFrame announces a changed block size or
 * bit shift and passes each channel's samples to writeBlock, which tries the predictors allowed,
 * keeps the cheapest result in a Choice and writes it. Block size, bit shift, sample history and
 * means carry over from block to block. A decoder has to arrive at the same values, so they change
 * only in step with what is written.
 */
#include "tools/lib/sound/voiceencoder.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <stdexcept>

#include "media/voice/voiceformat.h"
#include "media/voice/voicepredict.h"
#include "tools/lib/sound/voicebitwriter.h"

namespace {

// The verbatim command of the published format, which the codec does not
// read: a byte count, then the bytes.
constexpr uint32_t kVerbatim = 9;
constexpr int32_t kVerbatimSizeWidth = 5;
constexpr int32_t kVerbatimByteWidth = 8;

// One way to send a block: its command, the linear predictor's
// coefficients, the residuals and the width they are coded in.
struct Choice {
    uint32_t command = kVoiceDiff0;
    std::vector<int32_t> coefficients;
    std::vector<int32_t> residuals;
    int32_t width = 1;
    // The starting value means nothing has been tried yet: the first candidate beats it, and
    // writeBlock can tell when there was none.
    uint64_t bits = UINT64_MAX;
};

// Good for one run, as the bits and the carried state are not reset. It refers to the caller's
// encoding, which must outlive it.
class Encoder {
public:
    Encoder(const VoiceEncoding& encoding, int32_t channels);
    std::vector<uint8_t> run(const VoicePcm& pcm);

private:
    void writeHeader();
    void writeFrame(const int32_t* interleaved, int32_t count);
    void writeBlock(int32_t channel);
    void consider(Choice& best, uint32_t command, std::vector<int32_t> coefficients,
                  std::vector<int32_t> residuals) const;
    void considerLinear(Choice& best, const int32_t* s, int32_t offset) const;

    const VoiceEncoding& encoding_;
    VoiceBitWriter out_;
    int32_t channels_;
    int32_t version_;
    // The size now in force: it starts as configured and then follows the block size commands.
    int32_t blockSize_;
    int32_t meanCount_;
    int32_t history_;
    int32_t bitShift_ = 0;
    // Per channel: the history, then the block being sent.
    std::vector<std::vector<int32_t>> lanes_;
    std::vector<std::vector<int32_t>> rings_;
    std::vector<VoiceMeans> means_;
};

// Version 0 has a fixed starting block size and uses neither means nor linear prediction, whatever
// the encoding asks for. A negative meanCount picks the version's default. From version 1 on the
// history is at least maxOrder long, so a linear predictor can look back past the start of a
// block.
Encoder::Encoder(const VoiceEncoding& encoding, int32_t channels)
    : encoding_(encoding),
      channels_(channels),
      version_(encoding.version),
      blockSize_(encoding.version == 0 ? kVoiceDefaultBlockSize : encoding.blockSize),
      meanCount_(encoding.version == 0    ? 0
                 : encoding.meanCount < 0 ? voiceDefaultMeans(encoding.version)
                                          : encoding.meanCount),
      history_(std::max(kVoiceMinHistory, encoding.version == 0 ? 0 : encoding.maxOrder)) {
    if (encoding.fileType < 1 || encoding.fileType > 6 || encoding.version < 0 ||
        encoding.version > 7 || channels < 1 ||
        channels > static_cast<int32_t>(kVoiceMaxChannels) || blockSize_ < 1 ||
        blockSize_ > static_cast<int32_t>(kVoiceMaxBlockSize) || encoding.maxOrder < 0 ||
        encoding.maxOrder > static_cast<int32_t>(kVoiceMaxOrder) ||
        meanCount_ > static_cast<int32_t>(kVoiceMaxMeans))
        throw std::invalid_argument("voice encoding out of range");
    const int32_t start = voiceFileType(encoding.fileType).startingMean;
    lanes_.assign(static_cast<size_t>(channels),
                  std::vector<int32_t>(static_cast<size_t>(history_)));
    rings_.assign(static_cast<size_t>(channels),
                  std::vector<int32_t>(static_cast<size_t>(meanCount_)));
    means_.resize(static_cast<size_t>(channels));
    for (int32_t c = 0; c < channels; ++c)
        means_[c].reset(rings_[c].data(), meanCount_, start);
}

std::vector<uint8_t> Encoder::run(const VoicePcm& pcm) {
    writeHeader();
    if (!encoding_.verbatim.empty()) {
        out_.putUnsigned(kVerbatim, kVoiceCommandWidth);
        out_.putUnsigned(static_cast<uint32_t>(encoding_.verbatim.size()), kVerbatimSizeWidth);
        for (uint8_t byte : encoding_.verbatim)
            out_.putUnsigned(byte, kVerbatimByteWidth);
    }
    // Counts samples per channel; a remainder too short to give every channel one is dropped.
    const auto frames = static_cast<int32_t>(pcm.samples.size() / static_cast<size_t>(channels_));
    // Only the last frame can be shorter: 600 samples in blocks of 256 go out as 256, 256 and 88.
    for (int32_t done = 0; done < frames;) {
        const int32_t count = std::min(blockSize_, frames - done);
        writeFrame(pcm.samples.data() + static_cast<ptrdiff_t>(done) * channels_, count);
        done += count;
    }
    out_.putUnsigned(kVoiceQuit, kVoiceCommandWidth);

    std::vector<uint8_t> stream(encoding_.ownMagic ? "hovc" : "ajkg",
                                (encoding_.ownMagic ? "hovc" : "ajkg") + 4);
    // A plain byte ahead of the bit stream, because the form of the header depends on the version.
    stream.push_back(static_cast<uint8_t>(version_));
    const std::vector<uint8_t> bits = out_.bytes();
    stream.insert(stream.end(), bits.begin(), bits.end());
    return stream;
}

// Version 0 sends only the type and the channels, in set widths. Later versions use the long form
// and send the settled meanCount_, so a default asked for with a negative number goes out as its
// real value.
void Encoder::writeHeader() {
    if (version_ == 0) {
        out_.putUnsigned(static_cast<uint32_t>(encoding_.fileType), kVoiceTypeWidth);
        out_.putUnsigned(static_cast<uint32_t>(channels_), kVoiceChannelsWidth);
        return;
    }
    for (int32_t value :
         {encoding_.fileType, channels_, blockSize_, encoding_.maxOrder, meanCount_, 0})
        out_.putLong(static_cast<uint32_t>(value));
}

void Encoder::writeFrame(const int32_t* interleaved, int32_t count) {
    if (count != blockSize_) {
        out_.putUnsigned(kVoiceBlockSize, kVoiceCommandWidth);
        // In version 0 the count's width comes from the size still in force, 8 for 256 since
        // bit_width(256) is 9, so blockSize_ may change only after this.
        if (version_ == 0)
            out_.putUnsigned(
                static_cast<uint32_t>(count),
                static_cast<int32_t>(std::bit_width(static_cast<uint32_t>(blockSize_))) - 1);
        else
            out_.putLong(static_cast<uint32_t>(count));
        blockSize_ = count;
    }
    const int32_t total = count * channels_;
    if (encoding_.shiftOutZeroBits) {
        // The zero bits below every sample of the frame need not be sent.
        int32_t shift = 32;
        // The sample with the fewest trailing zeros decides: 12 and 8 have 2 and 3, so the shift
        // is 2. Zero samples are skipped, and a frame of nothing else leaves 32, which keeps the
        // old shift.
        for (int32_t i = 0; i < total; ++i)
            if (interleaved[i] != 0)
                shift = std::min(shift, std::countr_zero(static_cast<uint32_t>(interleaved[i])));
        if (shift != 32 && shift != bitShift_) {
            out_.putUnsigned(kVoiceBitShift, kVoiceCommandWidth);
            out_.putUnsigned(static_cast<uint32_t>(shift), kVoiceBitShiftWidth);
            bitShift_ = shift;
        }
    }
    for (int32_t c = 0; c < channels_; ++c) {
        std::vector<int32_t>& lane = lanes_[c];
        // Resizing keeps the history at the front, where the previous block left it.
        lane.resize(static_cast<size_t>(history_ + count));
        for (int32_t i = 0; i < count; ++i)
            lane[history_ + i] = interleaved[i * channels_ + c] >> bitShift_;
        writeBlock(c);
    }
}

// Tries the residuals at every width and replaces best only when strictly cheaper, so on a tie the
// earlier candidate stays. Narrow widths give large values long prefixes, wide ones waste bits on
// small values: residuals 0, 3 and 5 have the codes 0, 6 and 10, which take 14 bits at width 1, 12
// at width 2 and 13 at width 3.
void Encoder::consider(Choice& best, uint32_t command, std::vector<int32_t> coefficients,
                       std::vector<int32_t> residuals) const {
    // The width is the energy plus one: at least 1 from version 1 on, where
    // the energy cannot be below 0.
    const int32_t lowest = version_ == 0 ? 0 : 1;
    uint64_t extra = kVoiceEnergyWidth + 1;
    for (int32_t c : coefficients)
        extra +=
            VoiceBitWriter::unsignedSize(VoiceBitWriter::signedCode(c), kVoiceCoefficientWidth + 1);
    for (int32_t width = lowest; width <= 32; ++width) {
        uint64_t bits = extra;
        for (int32_t r : residuals)
            bits += VoiceBitWriter::unsignedSize(VoiceBitWriter::signedCode(r), width);
        if (bits < best.bits) {
            best.command = command;
            best.coefficients = coefficients;
            best.residuals = residuals;
            best.width = width;
            best.bits = bits;
        }
    }
}

// Levinson's recursion on the block's autocorrelation gives the predictor of
// each order up to the highest (once a block is fully predicted, the higher
// orders add zero coefficients); each is tried with its coefficients rounded
// to the stream's fixed point.
void Encoder::considerLinear(Choice& best, const int32_t* s, int32_t offset) const {
    const int32_t n = blockSize_;
    const int32_t highest = std::min(encoding_.maxOrder, history_);
    std::vector<double> x(static_cast<size_t>(n));
    for (int32_t i = 0; i < n; ++i)
        x[i] = static_cast<double>(s[i]) - offset;
    std::vector<double> r(static_cast<size_t>(highest + 1), 0.0);
    for (int32_t lag = 0; lag <= highest; ++lag)
        for (int32_t i = lag; i < n; ++i)
            r[lag] += x[i] * x[i - lag];
    std::vector<double> a(static_cast<size_t>(highest + 1), 0.0), previous;
    double error = r[0];
    for (int32_t order = 1; order <= highest; ++order) {
        // Guards the division: a block equal to the offset throughout has an energy of 0.
        if (error > 0) {
            // k is the new order's reflection coefficient. The lower coefficients are then
            // corrected from a copy, since a[j] and a[order - j] each need the other's old value.
            double k = r[order];
            for (int32_t j = 1; j < order; ++j)
                k -= a[j] * r[order - j];
            k /= error;
            previous = a;
            a[order] = k;
            for (int32_t j = 1; j < order; ++j)
                a[j] = previous[j] - k * previous[order - j];
            error *= 1 - k * k;
        }
        std::vector<int32_t> coefficients(static_cast<size_t>(order));
        // a[0] is unused: coefficient j weighs the sample j + 1 back and so comes from a[j + 1].
        for (int32_t j = 0; j < order; ++j)
            coefficients[j] = static_cast<int32_t>(
                std::clamp(std::lround(a[j + 1] * (1 << kVoiceLpcShift)), -32768L, 32767L));
        const int64_t bias = linearBias(coefficients.data(), order, version_, offset);
        std::vector<int32_t> residuals(static_cast<size_t>(n));
        // Residuals are taken against the rounded coefficients, not the exact ones, so rounding
        // may cost bits but loses nothing of the samples.
        for (int32_t i = 0; i < n; ++i)
            residuals[i] = static_cast<int32_t>(
                s[i] - (predictLinear(coefficients.data(), order, bias, s + i) + offset));
        consider(best, kVoiceLpc, std::move(coefficients), std::move(residuals));
    }
}

void Encoder::writeBlock(int32_t channel) {
    // Points past the history, so the predictors can read samples before s[0].
    int32_t* s = lanes_[channel].data() + history_;
    const int32_t n = blockSize_;
    // Taken before this block is pushed into means_, since a decoder knows only the earlier blocks
    // at this point.
    const int32_t offset =
        means_[channel].offset(version_, bitShift_, voiceFileType(encoding_.fileType).startingMean);
    const VoicePredictor predictor = encoding_.predictor;
    const auto wants = [&](VoicePredictor p) {
        return predictor == VoicePredictor::best || predictor == p;
    };

    Choice best;
    // A silent block is sent as a bare command, without width or residuals, whichever predictor is
    // set.
    if (std::all_of(s, s + n, [](int32_t v) { return v == 0; })) {
        best.command = kVoiceZero;
    } else {
        std::vector<int32_t> residuals(static_cast<size_t>(n));
        if (wants(VoicePredictor::diff0)) {
            for (int32_t i = 0; i < n; ++i)
                residuals[i] = s[i] - offset;
            consider(best, kVoiceDiff0, {}, residuals);
        }
        constexpr VoicePredictor kFixed[] = {VoicePredictor::diff1, VoicePredictor::diff2,
                                             VoicePredictor::diff3};
        // The order doubles as the command number passed to consider.
        for (uint32_t order = 1; order <= 3; ++order) {
            if (!wants(kFixed[order - 1]))
                continue;
            for (int32_t i = 0; i < n; ++i)
                residuals[i] = static_cast<int32_t>(s[i] - predictFixed(order, s + i));
            consider(best, order, {}, residuals);
        }
        if (wants(VoicePredictor::linear) && encoding_.maxOrder > 0 && version_ > 0)
            considerLinear(best, s, offset);
        // Reached when linear alone is asked for but maxOrder or the version is 0.
        if (best.bits == UINT64_MAX)
            throw std::invalid_argument("voice predictor not available");
    }

    out_.putUnsigned(best.command, kVoiceCommandWidth);
    if (best.command != kVoiceZero) {
        // From version 1 on the field holds the width less one: width 3 goes out as 2.
        out_.putUnsigned(static_cast<uint32_t>(version_ == 0 ? best.width : best.width - 1),
                         kVoiceEnergyWidth);
        if (best.command == kVoiceLpc) {
            out_.putUnsigned(static_cast<uint32_t>(best.coefficients.size()), kVoiceOrderWidth);
            for (int32_t c : best.coefficients)
                out_.putSigned(c, kVoiceCoefficientWidth);
        }
        for (int32_t r : best.residuals)
            out_.putUnsigned(VoiceBitWriter::signedCode(r), best.width);
    }

    // Silent blocks are pushed as well, so the means follow every block sent.
    int64_t sum = 0;
    for (int32_t i = 0; i < n; ++i)
        sum += s[i];
    means_[channel].push(sum, n, version_, bitShift_);
    // Moves the last history_ samples of the lane to its front for the next block. The ranges
    // overlap when the block is shorter than the history, hence memmove: with a history of 3 and a
    // block of 2, a b c d e starts with c d e afterwards.
    std::memmove(s - history_, s - history_ + n, static_cast<size_t>(history_) * sizeof *s);
}

}  // namespace

std::vector<uint8_t> encodeVoice(const VoicePcm& pcm, const VoiceEncoding& encoding) {
    return Encoder(encoding, pcm.channels).run(pcm);
}

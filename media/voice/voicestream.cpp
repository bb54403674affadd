/*
 * Turns a compressed voice stream into interleaved sample bytes, a small piece for each step call.
 * A step runs the present stage only when staging_ is empty, then put moves what was staged into
 * the target, so a full target holds up decoding. Stages run from the magic scan through the
 * header and any skipped bytes to the commands. There decodeBlock fills one channel's block and
 * endBlock updates that channel's means and history, staging output once the last channel is done.
 */
#include "media/voice/voicestream.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstring>
#include <new>

#include "core/errors/errors.h"
#include "media/voice/voicecodes.h"
#include "media/voice/voiceformat.h"

namespace {

constexpr char kOwnMagic[] = "hovc";
constexpr char kPublishedMagic[] = "ajkg";
constexpr int32_t kMagicLength = 4;
constexpr int32_t kVersions = 8;

// Bytes passed on unchanged in one step at most.
constexpr int32_t kPassedPerStep = 4096;

// A stream byte matches the k-th magic letter when it is the letter of the
// program's own magic in either case, or exactly the published magic's.
bool matchesMagic(uint8_t byte, int32_t k) {
    const int lower = byte >= 'A' && byte <= 'Z' ? byte - 'A' + 'a' : byte;
    return lower == kOwnMagic[k] || byte == kPublishedMagic[k];
}

uint32_t checked(uint32_t value, uint32_t lowest, uint32_t highest) {
    if (value < lowest || value > highest)
        throwAudioError(kCodecBadValue);
    return value;
}

// A failed allocation ends the program with the codec's message.
template <typename T>
void allocate(std::vector<T>& array, size_t count) {
    try {
        array.assign(count, T{});
    } catch (const std::bad_alloc&) {
        AbortToConsole("zuduvev: malloc(%ld ): %s\n", static_cast<long>(count * sizeof(T)),
                       std::strerror(ENOMEM));
    }
}

}  // namespace

int32_t VoiceStream::Input::take(uint8_t* to, int32_t max) {
    // The source is refilled only when its buffer is empty. The end flag is kept, but bytes that
    // came with it are still handed out, and 0 is returned after them.
    if (source->pending() == 0 && !ended && (source->fill(max) & kVoiceStreamEnded))
        ended = true;
    const int32_t count = std::min(source->pending(), max);
    if (count <= 0)
        return 0;
    std::memcpy(to, source->getPos(), static_cast<size_t>(count));
    source->consumed(count);
    return count;
}

VoiceStream::VoiceStream() {
    staging_.reserve(kPassedPerStep + kMagicLength + 1);
}

VoiceStep VoiceStream::step(VoiceSource& source, VoiceTarget& target) {
    input_.source = &source;
    if (staged_ == 0) {
        stagedFrom_ = 0;
        switch (stage_) {
            case Stage::magic:
                scanMagic();
                break;
            case Stage::header:
                readHeader();
                break;
            case Stage::skipBytes:
                passSkipBytes();
                break;
            case Stage::commands:
                runCommand();
                break;
            case Stage::finished:
                break;
        }
    }
    return staged_ > 0 ? put(target) : VoiceStep{};
}

void VoiceStream::pass(uint8_t byte) {
    if (static_cast<size_t>(staged_) < staging_.size())
        staging_[static_cast<size_t>(staged_)] = byte;
    else
        staging_.push_back(byte);
    ++staged_;
    ++passedBytes_;
    unit_ = 1;
}

void VoiceStream::scanMagic() {
    while (staged_ < kPassedPerStep) {
        uint8_t byte;
        if (input_.take(&byte, 1) == 0)
            throwAudioError(kCodecNoMagic);
        if (matched_ < kMagicLength) {
            if (matchesMagic(byte, matched_)) {
                ++matched_;
                continue;
            }
        } else if (byte < kVersions) {
            // Only a byte from 0 to 7 after the four letters completes the magic; any other, such
            // as 9, sends the letters on as plain bytes.
            version_ = byte;
            meanCount_ = voiceDefaultMeans(version_);
            stage_ = Stage::header;
            return;
        }
        // What matched so far is passed on as the letters of the own magic;
        // the byte may start the magic anew.
        for (int32_t k = 0; k < matched_; ++k)
            pass(static_cast<uint8_t>(kOwnMagic[k]));
        matched_ = 0;
        if (matchesMagic(byte, 0))
            matched_ = 1;
        else
            pass(byte);
    }
}

uint32_t VoiceStream::headerInteger(int32_t width) {
    // Version 0 has fixed field widths; later versions write each field's width ahead of its
    // value.
    return version_ == 0 ? bits_.readUnsigned(width) : bits_.readLong();
}

void VoiceStream::readHeader() {
    const uint32_t type = headerInteger(kVoiceTypeWidth);
    if (type >= kVoiceFileTypes)
        throwAudioError(kCodecBadType);
    fileType_ = static_cast<int32_t>(type);
    channels_ =
        static_cast<int32_t>(checked(headerInteger(kVoiceChannelsWidth), 1, kVoiceMaxChannels));
    // Version 0 lacks these fields and keeps a block size of 256, order 0, no means and no skipped
    // bytes.
    if (version_ >= 1) {
        setBlockSize(bits_.readLong());
        maxOrder_ =
            static_cast<int32_t>(checked(headerInteger(kVoiceOrderWidth), 0, kVoiceMaxOrder));
        meanCount_ =
            static_cast<int32_t>(checked(headerInteger(kVoiceMeansWidth), 0, kVoiceMaxMeans));
        skipLeft_ = headerInteger(kVoiceSkipCountWidth);
    }

    // Order 3 reads s[-3] and the linear predictor reaches back up to maxOrder_ samples, so the
    // larger of the two is kept.
    history_ = std::max(kVoiceMinHistory, maxOrder_);
    capacity_ = blockSize_;
    const auto stride = static_cast<size_t>(history_ + capacity_);
    allocate(samples_, stride * static_cast<size_t>(channels_));
    allocate(meanRings_, static_cast<size_t>(meanCount_) * static_cast<size_t>(channels_));
    means_.assign(static_cast<size_t>(channels_), VoiceMeans{});
    blocks_.assign(static_cast<size_t>(channels_), nullptr);
    const int32_t start = voiceFileType(fileType_).startingMean;
    for (int32_t c = 0; c < channels_; ++c) {
        // The block pointer lies past the history, so negative indexes reach earlier samples: with
        // history 3 and capacity 256 the stride is 259 and channel 1 starts at 262.
        blocks_[c] = samples_.data() + stride * static_cast<size_t>(c) + history_;
        means_[c].reset(meanRings_.data() + static_cast<ptrdiff_t>(meanCount_) * c, meanCount_,
                        start);
    }
    allocate(staging_,
             static_cast<size_t>(capacity_ * channels_ * voiceFileType(fileType_).sampleBytes));
    allocate(coefficients_, static_cast<size_t>(history_));
    channel_ = 0;
    stage_ = skipLeft_ > 0 ? Stage::skipBytes : Stage::commands;
}

// The bytes are unsigned codes of width 7 in every version; only the count
// before them takes the header's form.
void VoiceStream::passSkipBytes() {
    while (skipLeft_ > 0 && staged_ < kPassedPerStep) {
        pass(static_cast<uint8_t>(bits_.readUnsigned(kVoiceSkipByteWidth)));
        --skipLeft_;
    }
    if (skipLeft_ == 0)
        stage_ = Stage::commands;
}

void VoiceStream::setBlockSize(uint32_t size) {
    blockSize_ = static_cast<int32_t>(checked(size, 1, kVoiceMaxBlockSize));
    // Before the header is complete there are no arrays to grow, and a smaller block keeps the old
    // stride, so the block pointers stay valid.
    if (samples_.empty() || blockSize_ <= capacity_)
        return;
    // A larger block than any before: the arrays grow, keeping each
    // channel's history.
    const auto oldStride = static_cast<size_t>(history_ + capacity_);
    const auto stride = static_cast<size_t>(history_ + blockSize_);
    std::vector<int32_t> grown;
    allocate(grown, stride * static_cast<size_t>(channels_));
    for (int32_t c = 0; c < channels_; ++c) {
        std::copy_n(samples_.data() + oldStride * static_cast<size_t>(c), history_,
                    grown.data() + stride * static_cast<size_t>(c));
        blocks_[c] = grown.data() + stride * static_cast<size_t>(c) + history_;
    }
    // The swap exchanges the buffers without moving elements, so the pointers just stored in
    // blocks_ stay good.
    samples_.swap(grown);
    capacity_ = blockSize_;
    allocate(staging_,
             static_cast<size_t>(capacity_ * channels_ * voiceFileType(fileType_).sampleBytes));
}

void VoiceStream::runCommand() {
    // Input that runs out between commands ends the stream like a quit; running out inside one
    // raises an error in the bit reader.
    if (bits_.atEnd())
        return finish();
    const uint32_t command = bits_.readUnsigned(kVoiceCommandWidth);
    switch (command) {
        case kVoiceDiff0:
        case kVoiceDiff1:
        case kVoiceDiff2:
        case kVoiceDiff3:
        case kVoiceLpc:
        case kVoiceZero:
            decodeBlock(command);
            endBlock();
            break;
        case kVoiceBlockSize:
            // Version 0 takes the width from the present size: 256 has a bit width of 9, giving 8.
            setBlockSize(version_ == 0 ? bits_.readUnsigned(
                                             std::bit_width(static_cast<uint32_t>(blockSize_)) - 1)
                                       : bits_.readLong());
            break;
        case kVoiceBitShift:
            bitShift_ = static_cast<int32_t>(
                checked(bits_.readUnsigned(kVoiceBitShiftWidth), 0, kVoiceMaxBitShift));
            break;
        default:
            // Quit, and any code above the last command.
            finish();
            break;
    }
}

void VoiceStream::decodeBlock(uint32_t command) {
    int32_t* s = blocks_[channel_];
    const int32_t n = blockSize_;
    // A zero block carries no energy field or residuals, but endBlock still runs on it, so its
    // zeros enter the history and the means.
    if (command == kVoiceZero) {
        std::fill_n(s, n, 0);
        return;
    }
    // The cap keeps the cast in range, and readSigned refuses what is still above 31. In version 0
    // a code of 0 becomes -1, which readSigned reads as a width of 0.
    const int32_t energy =
        static_cast<int32_t>(std::min(bits_.readUnsigned(kVoiceEnergyWidth), uint32_t{64})) -
        (version_ == 0 ? 1 : 0);
    const int32_t offset =
        means_[channel_].offset(version_, bitShift_, voiceFileType(fileType_).startingMean);
    switch (command) {
        case kVoiceDiff0:
            for (int32_t i = 0; i < n; ++i)
                s[i] =
                    static_cast<int32_t>(static_cast<int64_t>(bits_.readSigned(energy)) + offset);
            break;
        case kVoiceLpc: {
            // Bounding the order by history_ keeps s[-order] inside this channel's part of
            // samples_.
            const auto order = static_cast<int32_t>(
                checked(bits_.readUnsigned(kVoiceOrderWidth), 0, static_cast<uint32_t>(history_)));
            int32_t* c = coefficients_.data();
            for (int32_t j = 0; j < order; ++j)
                c[j] = bits_.readSigned(kVoiceCoefficientWidth);
            // The bias removes the offset's share at once, so the history needs no adjusting. With
            // version 2, one coefficient of 32, offset 10 and a previous sample of 50, bias is 32
            // - 320 = -288; (-288 + 1600) >> 5 is 41, and adding the offset back gives 51 before
            // the residual.
            const int64_t bias = linearBias(c, order, version_, offset);
            for (int32_t i = 0; i < n; ++i)
                s[i] = static_cast<int32_t>(bits_.readSigned(energy) +
                                            predictLinear(c, order, bias, s + i) + offset);
            break;
        }
        // The weights of the past samples add up to 1 in each of these orders (2 - 1, 3 - 3 + 1),
        // so the offset is already in the prediction and is not added.
        default:
            for (int32_t i = 0; i < n; ++i)
                s[i] =
                    static_cast<int32_t>(bits_.readSigned(energy) + predictFixed(command, s + i));
            break;
    }
}

void VoiceStream::endBlock() {
    int32_t* s = blocks_[channel_];
    const int32_t n = blockSize_;
    // Means and history must be taken before the conversions below, because prediction works on
    // samples not yet shifted or mapped to mu-law.
    if (meanCount_ > 0) {
        int64_t sum = 0;
        for (int32_t i = 0; i < n; ++i)
            sum += s[i];
        means_[channel_].push(sum, n, version_, bitShift_);
    }
    // The last samples become the history of the channel's next block.
    std::memmove(s - history_, s - history_ + n, static_cast<size_t>(history_) * sizeof *s);
    // ulawOutward applies the bit shift itself, so type 0 skips the shift below.
    if (fileType_ == 0) {
        for (int32_t i = 0; i < n; ++i)
            s[i] = ulawOutward(s[i], bitShift_);
    } else if (bitShift_ > 0) {
        for (int32_t i = 0; i < n; ++i)
            s[i] = static_cast<int32_t>(static_cast<uint32_t>(s[i]) << bitShift_);
    }
    // Until the last channel's block is in, nothing is staged and the step reports nothing
    // written.
    if (++channel_ < channels_)
        return;
    channel_ = 0;
    const int32_t frame = channels_ * voiceFileType(fileType_).sampleBytes;
    putVoiceSamples(fileType_, blocks_.data(), channels_, n, staging_.data());
    staged_ = n * frame;
    unit_ = frame;
}

// Runs only from a step that found staging_ drained, so clearing it drops no output.
void VoiceStream::finish() {
    samples_ = {};
    meanRings_ = {};
    means_ = {};
    blocks_ = {};
    coefficients_ = {};
    staging_ = {};
    stage_ = Stage::finished;
}

VoiceStep VoiceStream::put(VoiceTarget& target) {
    VoiceStep done;
    while (staged_ > 0 && !target.busy()) {
        const int32_t room = target.room();
        if (room < unit_) {
            // Not one more sample fits: the part goes as it is, if the
            // target then has room for more.
            if (room > 0) {
                target.submit();
                done.handedOver = true;
            }
            // Submitting gained no room, so looping on would not end; the rest waits for the next
            // step.
            if (target.room() == room)
                break;
            continue;
        }
        // Only whole units are copied, so a frame is not split between parts: room for 4099 bytes
        // with a unit of 4 takes at most 4096.
        const int32_t count = std::min(staged_, room - room % unit_);
        std::memcpy(target.putPos(), staging_.data() + stagedFrom_, static_cast<size_t>(count));
        target.written(count);
        stagedFrom_ += count;
        staged_ -= count;
        done.written += count;
        // A part that cannot take another few blocks goes to the sound
        // library now.
        const int32_t left = target.room();
        if (left < 8 * blockSize_) {
            if (left > 0)
                target.submit();
            done.handedOver = true;
        }
    }
    return done;
}

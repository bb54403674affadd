// One compressed voice stream as it is decoded: the scan for the magic, the
// header, then one command a step. Decoded bytes wait in a staging area until
// the target takes them, so nothing is lost while the target is full.
#pragma once

#include <cstdint>
#include <vector>

#include "media/voice/voicebits.h"
#include "media/voice/voicecodec.h"
#include "media/voice/voiceformat.h"
#include "media/voice/voicepredict.h"

// What one step put into the target.
struct VoiceStep {
    int32_t written = 0;
    // A part went to the sound library.
    bool handedOver = false;
};

class VoiceStream {
public:
    VoiceStream();

    VoiceStep step(VoiceSource& source, VoiceTarget& target);

    // After the quit command (or the end of the input), with every decoded
    // byte in the target.
    bool finished() const { return stage_ == Stage::finished && staged_ == 0; }

    // The header's fields, valid once it has been read.
    bool headerRead() const { return stage_ >= Stage::skipBytes; }
    int32_t fileType() const { return fileType_; }
    int32_t channels() const { return channels_; }
    int32_t blockSize() const { return blockSize_; }
    // The bytes passed on unchanged before the first sample.
    int64_t passedBytes() const { return passedBytes_; }

private:
    enum class Stage { magic, header, skipBytes, commands, finished };

    // The codec's input: the source's work buffer, filled when empty.
    class Input : public VoiceByteFeed {
    public:
        VoiceSource* source = nullptr;
        int32_t take(uint8_t* to, int32_t max) override;
        bool ended = false;
    };

    void scanMagic();
    void readHeader();
    void passSkipBytes();
    void runCommand();
    void decodeBlock(uint32_t command);
    void endBlock();
    void finish();

    uint32_t headerInteger(int32_t width);
    void setBlockSize(uint32_t size);
    void pass(uint8_t byte);
    VoiceStep put(VoiceTarget& target);

    Stage stage_ = Stage::magic;
    Input input_;
    VoiceBitReader bits_{input_};

    int32_t matched_ = 0;
    int32_t version_ = 1;
    int32_t fileType_ = kVoiceTypeS16LowFirst;
    int32_t channels_ = 1;
    int32_t blockSize_ = kVoiceDefaultBlockSize;
    int32_t maxOrder_ = 0;
    int32_t meanCount_ = 0;
    int32_t bitShift_ = 0;
    uint32_t skipLeft_ = 0;
    int64_t passedBytes_ = 0;

    // Per channel: `history_` samples, then room for `capacity_` samples of
    // the block; and the channel's means.
    int32_t history_ = kVoiceMinHistory;
    int32_t capacity_ = 0;
    int32_t channel_ = 0;
    std::vector<int32_t> samples_;
    std::vector<int32_t> meanRings_;
    std::vector<VoiceMeans> means_;
    std::vector<int32_t*> blocks_;
    std::vector<int32_t> coefficients_;

    // Bytes waiting for the target, put in units of `unit_` bytes (a sample
    // of every channel, or one passed byte).
    std::vector<uint8_t> staging_;
    int32_t stagedFrom_ = 0;
    int32_t staged_ = 0;
    int32_t unit_ = 1;
};

// The stream being decoded, none outside open and close.
const VoiceStream* currentVoiceStream();

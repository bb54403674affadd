// Audio buffers: locked blocks that data is written into and handed from to
// the sound library, each bound to one sample or sequence and one channel of
// the audio system. The producer asks `busy` (false: a part is selected and
// `room` is valid), writes at `putPos` and reports it with `written`; the
// data goes to the library with `submit` or `load`, which consume it.
#pragma once

#include <cstdint>

#include "core/memory/heapobject.h"
#include "media/ail/ail.h"

class AudioInterface;
class SoundDescriptor;

class AudioDataBuffer : public HeapObject {
public:
    explicit AudioDataBuffer(int32_t size);
    virtual ~AudioDataBuffer();
    AudioDataBuffer(const AudioDataBuffer&) = delete;
    AudioDataBuffer& operator=(const AudioDataBuffer&) = delete;

    virtual int16_t channel() const { return -1; }
    virtual uint32_t status() { return kAilDone; }
    virtual void reset();
    virtual void configure(SoundDescriptor&) {}
    virtual bool busy();
    virtual void written(int32_t count);
    virtual void consumed(int32_t count);
    virtual void submit();
    virtual void drain() {}
    virtual void finish() {}
    virtual void setVolume(int8_t) {}
    virtual int16_t readyPart();
    virtual void load(int16_t part);
    virtual void selectPart(int16_t part);

    int16_t ownsData = 1;
    int32_t capacity;
    uint8_t* data[2] = {};
    int32_t room = 0;
    uint8_t* putPos = nullptr;
    int32_t pending = 0;
    uint8_t* getPos = nullptr;

protected:
    // No data, all room, both positions at the start of the part.
    void emptyOnto(int16_t part);
    // Hands `count` bytes over: less pending, the next byte further on.
    void advanceGet(int32_t count);
    // `count` bytes arrived.
    void advancePut(int32_t count);
    void consumeAll() { consumed(pending); }
};

// Compressed input of a decoder, written by the decoder behind it.
class AudioWorkBuffer final : public AudioDataBuffer {
public:
    AudioWorkBuffer(int32_t size, int16_t channel);

    int16_t channel() const override { return channelNumber; }
    void reset() override;
    int16_t readyPart() override;
    void selectPart(int16_t part) override;
    // Moves the pending bytes to the start of the part, so that all the
    // space behind them is room again.
    void compact(int16_t part);

    int16_t channelNumber;
    int16_t currentPart = 0;
};

// A buffer that plays through one of the library's samples, made with the
// buffer while the channels of its group are allowed and released with it.
class AudioSampleBuffer : public AudioDataBuffer {
public:
    AudioSampleBuffer(int32_t size, AudioInterface& audio, int16_t channel, int16_t group);
    ~AudioSampleBuffer() override;

    int16_t channel() const override { return channelNumber; }
    uint32_t status() override { return AIL_sample_status(sample); }
    void setVolume(int8_t volume) override;

    int16_t channelNumber;
    AilSample* sample = nullptr;
    int16_t configured = 0;

protected:
    // Sets the sample to the descriptor's format, rate and volume, and
    // selects the part to fill.
    void configureSample(SoundDescriptor& descriptor);
};

// The voice channel: two halves streamed in turn to the library's sample.
class AudioDoubleBuffer final : public AudioSampleBuffer {
public:
    AudioDoubleBuffer(int32_t size, AudioInterface& audio, int16_t channel);
    ~AudioDoubleBuffer() override;

    void reset() override;
    void configure(SoundDescriptor& descriptor) override;
    bool busy() override;
    void written(int32_t count) override;
    void consumed(int32_t count) override { advanceGet(count); }
    void submit() override;
    void drain() override;
    void finish() override;
    int16_t readyPart() override;
    void load(int16_t part) override;
    void selectPart(int16_t part) override;

    AudioInterface& audio;
    // The half the library wants filled next (-1: not asked, or none).
    int16_t readyPart_ = -1;
    int16_t fillPart = 0;
    int16_t waiting = 0;
    int32_t loadedBytes = 0;
};

// A sound or loop: the whole resource in one part, started in one piece and
// kept for replay.
class AudioSingleBuffer final : public AudioSampleBuffer {
public:
    AudioSingleBuffer(int32_t size, AudioInterface& audio, int16_t channel);

    void reset() override;
    void configure(SoundDescriptor& descriptor) override;
    bool busy() override;
    void written(int32_t count) override;
    void consumed(int32_t count) override;
    void submit() override;
    void drain() override;
    void finish() override { configured = 0; }
    int16_t readyPart() override { return 0; }
    void load(int16_t part) override;
    void selectPart(int16_t part) override;
    // Plays the data handed over last again, without reading anything.
    void replay();

    int16_t fillPart = -1;
    int16_t waiting = 0;
    int16_t loopCount = 1;
    int32_t loadedBytes = 0;
};

// Music: an XMIDI sequence read whole, then handed to the library's sequence.
class AudioMusicBuffer final : public AudioDataBuffer {
public:
    AudioMusicBuffer(int32_t size, AudioInterface& audio, int16_t channel);
    ~AudioMusicBuffer() override;

    int16_t channel() const override { return channelNumber; }
    uint32_t status() override { return AIL_sequence_status(sequence); }
    void reset() override;
    bool busy() override;
    void consumed(int32_t count) override { advanceGet(count); }
    void submit() override { load(0); }
    void drain() override;
    void finish() override;
    void setVolume(int8_t volume) override;
    int16_t readyPart() override { return 0; }
    void load(int16_t part) override;
    void selectPart(int16_t part) override;
    // Moves the sequence's volume over a time, once it has been started.
    void fadeVolume(int8_t volume, int32_t milliseconds);

    int16_t channelNumber;
    int16_t waiting = 0;
    int16_t loopCount = 0;
    AilSequence* sequence = nullptr;
    int16_t started = 0;
};

// A data block of the game heap, locked in memory: required, so a failure
// goes to the heap's fail handler.
uint8_t* allocateAudioData(int32_t size, const char* label);
void freeAudioData(uint8_t* block);

// The sample type of a descriptor's format, and its format flags.
int32_t sampleType(const SoundDescriptor& descriptor);
uint32_t sampleFlags(const SoundDescriptor& descriptor);

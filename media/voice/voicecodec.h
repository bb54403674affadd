// The voice codec: the decompressing decoder of the voice decoder set. It
// reads a compressed voice stream (magic "hovc" or "ajkg") from its work
// buffer, which the next decoder of the chain fills, decodes it a block at a
// time and writes the samples into the voice channel's buffer.
//
// The codec sees the audio buffers only through the two small interfaces
// below; the audio system adapts its work buffer, its next decoder and the
// voice channel's double buffer to them and calls the three decoder
// functions from its decoder set. One stream is decoded at a time: the
// stream state lives in one program-wide slot between open and close.
//
// Decoding failures throw the audio exception built from a code (230 to
// 243), through throwAudioError.
#pragma once

#include <cstdint>

// Where decoded bytes go: the voice channel's buffer.
class VoiceTarget {
public:
    virtual ~VoiceTarget() = default;
    // True while no part can take data.
    virtual bool busy() = 0;
    // Bytes the current part can still take, written at putPos.
    virtual int32_t room() = 0;
    virtual uint8_t* putPos() = 0;
    virtual void written(int32_t count) = 0;
    // Hands the current part to the sound library.
    virtual void submit() = 0;
};

// Where compressed bytes come from: the codec's work buffer and the decoder
// behind it that fills it.
class VoiceSource {
public:
    virtual ~VoiceSource() = default;
    // Resets the work buffer and opens the next decoder with the work buffer
    // as its target; returns that decoder's open result (0 or an audio
    // error code).
    virtual int32_t open() = 0;
    // The pending bytes of the work buffer.
    virtual int32_t pending() = 0;
    virtual const uint8_t* getPos() = 0;
    virtual void consumed(int32_t count) = 0;
    // Makes room for `wanted` more bytes, moving the pending bytes to the
    // front of the work buffer when the room is too small, and reads through
    // the next decoder into it; returns that read's status bits (bit 2: the
    // source has ended).
    virtual int32_t fill(int32_t wanted) = 0;
    // Closes the next decoder.
    virtual void close() = 0;
};

// The size of the codec's work buffer.
constexpr int32_t kVoiceWorkBufferSize = 16384;

// Status bits of voiceDecoderRead.
constexpr int32_t kVoicePartHandedOver = 1;
constexpr int32_t kVoiceStreamEnded = 2;

// The decompressing decoder's functions. Open discards any previous stream,
// starts a new one for this target and source and returns the source's open
// result. Read runs up to 32 decoding steps and returns the status bits.
// Close closes the source and frees the stream.
int32_t voiceDecoderOpen(VoiceTarget& target, VoiceSource& source);
int32_t voiceDecoderRead(VoiceTarget& target, VoiceSource& source);
int32_t voiceDecoderClose(VoiceSource& source);

// Throws the audio exception built from an audio error code ("Audio
// Interface: " and the code's text); provided by the audio errors.
[[noreturn]] void throwAudioError(uint8_t code);

/*
 * Turns audio error codes and resource ids into text and builds the exceptions that carry it. The
 * engine error gets its text first; the two constructors that take an audio system then switch it
 * off, so that is done before a handler sees the exception. A null audio system is accepted and
 * nothing is switched off.
 */
#include "media/audio/audioerr.h"

#include <cctype>
#include <cstdio>

#include "media/audio/audio.h"
#include "media/voice/voicecodec.h"

namespace {

// Indexed by code minus 224, so these 22 texts must stay in the order of the codes 224 to 245.
constexpr const char* kCodeTexts[] = {
    "No error",
    "Unable to open sound ",
    "Read Failed",
    "All buffers in use",
    "Sound too large for buffer",
    "Playback error",
    "Compression - Unexpected EOF",
    "Compression - No Magic ID",
    "Compression - Bad Align",
    "Compression - Bad Float",
    "Compression - Bad Type",
    "Compression - Unk Type",
    "Compression - Unsup Type",
    "Compression - Odd Type",
    "Compression - No Type",
    "Compression - Internal",
    "Compression - Write Failed",
    "Compression - Put Failed",
    "Compression - Read Failed",
    "Compression - EOF In Stream",
    "DLL version mismatch",
    "FATAL audio interface error",
};

constexpr const char* kFormat = "Audio Interface: %s\n";

void switchAudioOff(AudioInterface* audio) {
    if (audio)
        audio->switchOff();
}

}  // namespace

const char* audioErrorText(int code) {
    if (code < kAudioNoError)
        code = kAudioNoError;
    if (code > kAudioFatal)
        code = kAudioFatal;
    return kCodeTexts[code - kAudioNoError];
}

std::string formatAudioId(RES_ID id) {
    // Byte 0 is the lowest: 0x05434241 gives "ABC:5", 0x44434241 gives "ABCD", and 7, whose low
    // byte is not printable, gives "0x7".
    const auto byte = [id](int n) { return static_cast<uint8_t>(id >> 8 * n); };
    char text[16];
    if (!std::isprint(byte(0)))
        std::snprintf(text, sizeof text, "0x%X", id);
    else if (byte(3) > 32)
        std::snprintf(text, sizeof text, "%c%c%c%c", byte(0), byte(1), byte(2), byte(3));
    else
        std::snprintf(text, sizeof text, "%c%c%c:%d", byte(0), byte(1), byte(2), byte(3));
    return text;
}

AudioError::AudioError(AudioInterface* audio) : EngineError(kFormat, audioErrorText(kAudioFatal)) {
    switchAudioOff(audio);
}

AudioError::AudioError(const char* text, AudioInterface* switchOff) : EngineError(kFormat, text) {
    switchAudioOff(switchOff);
}

AudioError::AudioError(const char* text) : EngineError(kFormat, text) {}

AudioError::AudioError(uint8_t code) : EngineError(kFormat, audioErrorText(code)) {}

void throwAudioError(uint8_t code) {
    throw AudioError(code);
}

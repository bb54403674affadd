// Audio errors: the codes and texts of the audio layer, resource ids written
// for messages, and the audio exception.
#pragma once

#include <cstdint>
#include <string>

#include "core/errors/errors.h"
#include "core/resources/resfile.h"

class AudioInterface;

enum AudioErrorCode : uint8_t {
    kAudioNoError = 224,
    kAudioCannotOpen = 225,
    kAudioReadFailed = 226,
    kAudioAllBuffersInUse = 227,
    kAudioTooLarge = 228,
    kAudioPlaybackError = 229,
    kAudioUnexpectedEof = 230,
    kAudioNoMagic = 231,
    kAudioBadAlign = 232,
    kAudioBadFloat = 233,
    kAudioBadType = 234,
    kAudioUnknownType = 235,
    kAudioUnsupportedType = 236,
    kAudioOddType = 237,
    kAudioNoType = 238,
    kAudioInternal = 239,
    kAudioWriteFailed = 240,
    kAudioPutFailed = 241,
    kAudioCompressedReadFailed = 242,
    kAudioEofInStream = 243,
    kAudioVersionMismatch = 244,
    kAudioFatal = 245,
};

// The text of a code; codes below the first give "No error", codes above the
// last "FATAL audio interface error".
const char* audioErrorText(int code);

// A resource id as messages show it: three letters and then the fourth byte
// as a letter when it is above 32, else ":" and its number; "0x..." for an id
// whose first byte is not printable.
std::string formatAudioId(RES_ID id);

// The audio exception: an engine error whose text is "Audio Interface: %s\n".
// The forms that switch audio off first stop the voice, the ambient loop and
// the music of `audio` and set its four channel switches off.
class AudioError : public EngineError {
public:
    // Code 245, audio switched off.
    explicit AudioError(AudioInterface* audio);
    AudioError(const char* text, AudioInterface* switchOff);
    // Audio stays on.
    explicit AudioError(const char* text);
    explicit AudioError(uint8_t code);
};

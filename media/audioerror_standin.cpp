// Stand-in for the audio errors until the audio system lands: the audio
// exception built from one of the voice codec's codes.
#include <cstdint>

#include "core/errors.h"
#include "media/voicecodec.h"

void throwAudioError(uint8_t code) {
    static const char* const kTexts[] = {
        "Compression - Unexpected EOF", "Compression - No Magic ID",   "Compression - Bad Align",
        "Compression - Bad Float",      "Compression - Bad Type",      "Compression - Unk Type",
        "Compression - Unsup Type",     "Compression - Odd Type",      "Compression - No Type",
        "Compression - Internal",       "Compression - Write Failed",  "Compression - Put Failed",
        "Compression - Read Failed",    "Compression - EOF In Stream",
    };
    const bool codec = code >= 230 && code <= 243;
    throw EngineError("Audio Interface: %s\n",
                      codec ? kTexts[code - 230] : "FATAL audio interface error");
}

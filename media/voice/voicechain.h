// The voice codec as a decoder of a decoder set: it reads the compressed
// stream through the decoder behind it into its work buffer and writes the
// samples it decodes into the voice channel's buffer.
#pragma once

#include <memory>

#include "media/audio/audiodec.h"

// A decompressing decoder (kind 1) with the codec's work buffer; the voice
// set adds it in front of its resource reader.
std::unique_ptr<AudioDecoder> newVoiceCodecDecoder();

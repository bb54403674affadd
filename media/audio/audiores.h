// The readers of the front end's decoder sets: a leaf decoder for each
// resource group, reading the current id of the request from it, and one for
// the click samples in memory.
#pragma once

#include <cstdint>
#include <memory>

#include "media/audio/audiodec.h"
#include "media/front/audiofront.h"

enum class AudioGroup { music, sound, longSound, loops, voice };

// A reader of the group: music, sounds and loops must fit the buffer whole;
// voices and long sounds stream through it.
std::unique_ptr<AudioDecoder> newGroupReader(AudioGroup group);
// A reader of the click samples, whose ids are the click numbers.
std::unique_ptr<AudioDecoder> newClickReader();

// Open gives 0, or 225 for an id the group does not hold and 228 for a
// resource that must fit and is larger than the room left.
int32_t openResourceStream(ResourceContext* context, bool mustFit, AudioDataBuffer& target,
                           SoundDescriptor& descriptor);
// Read gives bit 0 when all that was asked arrived, bit 1 when the resource
// is exhausted.
int32_t readResourceStream(ResourceContext* context, AudioDataBuffer& target);

// Stand-in for the actor record until actors land: an actor's current effect
// flags and immunities are read straight from the record's bytes (the flags
// at byte 116, the immunities at byte 185), which no code changes yet.
#include "core/lebytes.h"
#include "objects/neighbours.h"
#include "world/neighbours.h"

namespace {

const uint8_t* recordBytes(const GameObject* actor) {
    return reinterpret_cast<const uint8_t*>(actor);
}

}  // namespace

uint32_t actorEffectFlags(const GameObject* actor) {
    return getLE32(recordBytes(actor) + 116);
}

uint16_t actorImmunity(const GameObject* actor) {
    return getLE16(recordBytes(actor) + 185);
}

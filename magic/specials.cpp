#include "magic/specials.h"

#include "actors/record/actor.h"
#include "core/random.h"

bool resistsMagic(const Actor* actor) {
    const int32_t vitality = actor->getBaseStats().vitality;
    return qzv2::rand() % 65025 < vitality * vitality;
}

void doNothingRoutine(GameObject*, const SpellTarget&) {}

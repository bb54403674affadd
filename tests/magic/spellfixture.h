// A new game of the demo world with its five spells, and what the spell
// tests share: a counting effect to put in a spell's chain, objects moved to
// chosen points, and world steps of the active spell list.
#pragma once

#include <memory>

#include "magic/effects.h"
#include "magic/spelcast.h"
#include "magic/speldata.h"
#include "tests/support/demo/demo_game_test.h"
#include "world/display/dispnode.h"

class SpellTest : public DemoGameTest {
protected:
    SpellTest() : DemoGameTest(Options{.bufferedMessages = true}) {}

    // An effect that applies everywhere and counts what it was given.
    struct CountingEffect : ProtoEffect {
        int* count;
        explicit CountingEffect(int* c) : count(c) {}
        bool applicable(const SpellTarget&) const override { return true; }
        void implement(GameObject*, const SpellTarget&, int8_t) const override { ++*count; }
    };

    // Makes the spell's effect chain one counting effect; returns the count.
    int& countEffects(int8_t spell) {
        spellDefinitions[spell].effects = std::make_unique<CountingEffect>(&implemented);
        return implemented;
    }

    static void moveTo(ObjectID id, TilePoint at) { object(id)->move({at, kVillage}); }

    // One world step of the map view's display list, which retires the
    // finished spells and steps the others, with two game-clock ticks.
    static void worldStep(int16_t ticks = 2) {
        buildDisplayList();
        updateDisplayList(ticks);
    }

    int implemented = 0;
};

// The demo world's numbers, apart from the fixture, so that a test on the
// demo's files without a game, or a program that writes seeds from a demo
// game, names them the same.
#pragma once

#include "objects/store/objects.h"

struct DemoIds {
    // The demo world's actors: the three brothers (Tamrel, the centre,
    // Osgarth and Fenwic), two villagers and the beast; and the village, the
    // world that holds them.
    static constexpr ObjectID kTamrel = ActorBaseID;
    static constexpr ObjectID kOsgarth = ActorBaseID + 1;
    static constexpr ObjectID kFenwic = ActorBaseID + 2;
    static constexpr ObjectID kVillager = ActorBaseID + 3;
    static constexpr ObjectID kSecondVillager = ActorBaseID + 4;
    static constexpr ObjectID kBeast = ActorBaseID + 5;
    static constexpr ObjectID kVillage = WorldBaseID;
    // The inside of the village's house, a world of its own.
    static constexpr ObjectID kHouse = WorldBaseID + 1;
    // The demo world's objects: the chest at (300, 300) and the rock beside
    // it; in the chest the key and a rock; the rock far off in metatile
    // (5, 5); Tamrel's venom blade, his ring of might with its enchantment
    // inside, and his healing potion.
    static constexpr ObjectID kChest = 4;
    static constexpr ObjectID kRock = 5;
    static constexpr ObjectID kKey = 6;
    static constexpr ObjectID kRockInChest = 7;
    static constexpr ObjectID kFarRock = 8;
    static constexpr ObjectID kBlade = 9;
    static constexpr ObjectID kRing = 10;
    static constexpr ObjectID kRingEnchantment = 11;
    static constexpr ObjectID kPotion = 12;
    // The demo's spells: a flame burst at a place (kind 6), a healing aura
    // (1), a ward (13), a bolt (2) and the beast's spit (2).
    static constexpr int8_t kFlameBurst = 1, kHeal = 2, kWard = 3, kBolt = 4, kSpit = 5;
};

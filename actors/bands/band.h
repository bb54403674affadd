// Bands: a leader and the actors that follow it, in 32 slots. A slot's band
// id is its index; the slots in use are kept in the order they were taken
// and the free ones in the order they were given back, which decides the
// next slot taken.
#pragma once

#include <cstdint>

class Actor;

constexpr int16_t numBands = 32;
constexpr int16_t maxBandMembers = 32;

struct Band {
    Actor* leader;
    int16_t memberCount;
    Actor* members[maxBandMembers];

    // Appends a member; false when the band is full.
    bool add(Actor* member);
    // Takes a member out, later members moving down; false when not found.
    bool remove(Actor* member);
};

// How much a band of `members` others steadies an actor against fear, out
// of 65536: about 1 - (15/16)^members.
uint16_t bandSupport(int16_t members);

// The first free slot, now in use, with no leader and no members; null when
// all are in use. A given slot (for the loader), from whichever list holds
// it. A slot given back goes to the tail of the free list.
Band* newBand();
Band* newBand(int16_t id);
void deleteBand(Band* band);
int16_t getBandID(const Band* band);
Band* getBandAddress(int16_t id);
// Every slot free, in id order.
void resetBandList();
// The bands in use, in the order they were taken.
int16_t bandsInUse();
Band* bandInUse(int16_t index);

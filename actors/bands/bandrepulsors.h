// What pushes a band member away from the spot beside its leader: the other
// members of the band and, for a member that keeps away from enemies, the
// nearest living hostile actors. An iterator hands them out one by one, each
// as its position relative to the asking actor and a strength. Iterators
// live in the game heap only while a band task re-decides its spot.
#pragma once

#include <cstddef>
#include <cstdint>

#include "actors/bands/band.h"
#include "actors/record/actor.h"

class RepulsorIterator {
public:
    virtual ~RepulsorIterator() = default;

    // Null when the game heap has no room.
    static void* operator new(std::size_t size) noexcept;
    static void operator delete(void* p);

    // The first or next repulsor: its vector (its location minus the
    // actor's) and strength; false past the last.
    virtual bool first(TilePoint& repulsorVector, int16_t& repulsorStrength) = 0;
    virtual bool next(TilePoint& repulsorVector, int16_t& repulsorStrength) = 0;
};

// The members of the asking actor's band, the actor itself passed over, with
// strength 1. The actor must have a leader that leads a band.
class BandMemberIterator : public RepulsorIterator {
public:
    explicit BandMemberIterator(Actor* asking) : actor(asking) {}

    bool first(TilePoint& repulsorVector, int16_t& repulsorStrength) override;
    bool next(TilePoint& repulsorVector, int16_t& repulsorStrength) override;

protected:
    Actor* actor;
    Band* band = nullptr;
    int16_t bandIndex = 0;

private:
    // The member at `bandIndex` or behind it that is not the actor.
    bool currentMember(TilePoint& repulsorVector, int16_t& repulsorStrength);
};

// The band's members, then the six nearest living hostile actors with
// strength 6.
class BandAndEnemiesIterator : public BandMemberIterator {
public:
    static constexpr int16_t kMaxEnemies = 6;

    explicit BandAndEnemiesIterator(Actor* asking) : BandMemberIterator(asking) {}

    bool first(TilePoint& repulsorVector, int16_t& repulsorStrength) override;
    bool next(TilePoint& repulsorVector, int16_t& repulsorStrength) override;

private:
    bool firstEnemy(TilePoint& repulsorVector, int16_t& repulsorStrength);
    bool currentEnemy(TilePoint& repulsorVector, int16_t& repulsorStrength);

    GameObject* enemies[kMaxEnemies] = {};
    int16_t numActors = 0;
    int16_t enemyIndex = 0;
    int16_t iteratingThruEnemies = 0;
};

/*
 * Hands out bands from a fixed pool, tracking which slot ids are in use and which are free in two
 * ordered lists. A new band takes the id at the front of the free list and a deleted one puts its
 * id at the back, so the id freed longest ago is reused first. Both lists start empty, so
 * `resetBandList` has to run before `newBand()` can return anything but null.
 */
#include "actors/bands/band.h"

#include <algorithm>

#include "core/errors/errors.h"

namespace {

// The slots, and the ids of those in use and of the free ones, each list in
// its order.
struct BandList {
    Band slots[numBands];
    int16_t used[numBands];
    int16_t usedCount;
    int16_t freeIds[numBands];
    int16_t freeCount;
};
BandList bandList;

// Closes the gap by shifting the later ids down one place, so the list keeps its order; false when
// the id is not listed.
bool takeOut(int16_t* ids, int16_t& count, int16_t id) {
    int16_t* end = ids + count;
    int16_t* at = std::find(ids, end, id);
    if (at == end)
        return false;
    std::copy(at + 1, end, at);
    count--;
    return true;
}

// The id must be in neither list when this is called, or it would be listed twice.
Band* use(int16_t id) {
    bandList.used[bandList.usedCount++] = id;
    Band* band = &bandList.slots[id];
    band->leader = nullptr;
    band->memberCount = 0;
    return band;
}

}  // namespace

bool Band::add(Actor* member) {
    if (memberCount >= maxBandMembers)
        return false;
    members[memberCount++] = member;
    return true;
}

bool Band::remove(Actor* member) {
    Actor** end = members + memberCount;
    Actor** at = std::find(members, end, member);
    if (at == end)
        return false;
    // The later members move down one, so an index into `members` may name another actor after a
    // removal.
    std::copy(at + 1, end, at);
    memberCount--;
    return true;
}

Band* newBand() {
    if (bandList.freeCount == 0)
        return nullptr;
    const int16_t id = bandList.freeIds[0];
    takeOut(bandList.freeIds, bandList.freeCount, id);
    return use(id);
}

Band* newBand(int16_t id) {
    VERIFY_TEXT(id >= 0 && id < numBands, "id >= 0 && id < elementsof( array )");
    // An id already in use is taken out and listed again at the end, its band emptied: with 2, 5,
    // 7 in use, asking for 5 gives 2, 7, 5.
    if (!takeOut(bandList.freeIds, bandList.freeCount, id))
        takeOut(bandList.used, bandList.usedCount, id);
    return use(id);
}

void deleteBand(Band* band) {
    const int16_t id = getBandID(band);
    // An id that was not in use is not added to the free list, so deleting a band twice cannot
    // list it there twice.
    if (takeOut(bandList.used, bandList.usedCount, id))
        bandList.freeIds[bandList.freeCount++] = id;
}

int16_t getBandID(const Band* band) {
    return static_cast<int16_t>(band - bandList.slots);
}

Band* getBandAddress(int16_t id) {
    VERIFY_TEXT(id >= 0 && id < numBands, "id >= 0 && id < numBands");
    return &bandList.slots[id];
}

int16_t bandsInUse() {
    return bandList.usedCount;
}

Band* bandInUse(int16_t index) {
    return &bandList.slots[bandList.used[index]];
}

void resetBandList() {
    bandList.usedCount = 0;
    bandList.freeCount = 0;
    for (int16_t id = 0; id < numBands; id++) {
        bandList.slots[id] = Band{};
        bandList.freeIds[bandList.freeCount++] = id;
    }
}

// The band slots in a saved game (chunk BAND): the bands in use in the order
// they were taken, each with its id, its leader and its members as ids.
#include "actors/actorstate.h"
#include "actors/bands/band.h"
#include "actors/record/actor.h"
#include "core/errors/errors.h"
#include "core/files/archive.h"
#include "core/files/savefile.h"

namespace {

// A saved band agrees with the actors: its leader leads it and follows
// nobody, each member follows the leader and leads nobody.
bool bandIsSound(const Band* band) {
    const Actor* leader = band->leader;
    if (leader->getFollowers() != band || leader->leader != 0)
        return false;
    for (int16_t i = 0; i < band->memberCount; i++) {
        const Actor* m = band->members[i];
        if (m->getLeader() != leader || m->followers != 0)
            return false;
    }
    return true;
}

// Whether `band` is one of the bands read.
bool isBandRead(const Band* band) {
    for (int16_t b = 0; b < bandsInUse(); b++)
        if (bandInUse(b) == band)
            return true;
    return false;
}

// An actor as its id; a read id that names no actor makes the chunk bad.
Actor* describeActor(ChunkIO& io, Actor* actor) {
    const ObjectID id = io.ref(FieldKind::Actor, actor ? actor->thisID() : Nothing);
    if (!io.reading())
        return actor;
    Actor* found = actorAddress(id);
    io.require(found != nullptr);
    return found;
}

// One band: its slot, its leader and its members. A band read takes its
// slot, which no band before took, and must agree with the actors.
void describeBand(ChunkIO& io, Band*& band, bool (&taken)[numBands]) {
    const auto id =
        io.ref(FieldKind::BandSlot, static_cast<int16_t>(io.reading() ? 0 : getBandID(band)));
    if (io.reading()) {
        // A slot taken twice would be shared by two bands.
        io.require(id >= 0 && id < numBands && !taken[id]);
        taken[id] = true;
        band = newBand(id);
    }
    band->leader = describeActor(io, band->leader);
    int16_t members = band->memberCount;
    io.field(members);
    io.require(members >= 0 && members <= maxBandMembers);
    for (int16_t i = 0; i < members; i++) {
        Actor* member = describeActor(io, io.reading() ? nullptr : band->members[i]);
        if (io.reading())
            band->add(member);
    }
    if (io.reading())
        io.require(io.ok() && bandIsSound(band));
}

void describeBands(ChunkIO& io) {
    auto count = static_cast<int16_t>(bandsInUse());
    io.field(count);
    io.require(count >= 0 && count <= numBands);
    bool taken[numBands] = {};
    for (int16_t b = 0; b < count; b++) {
        Band* band = io.reading() ? nullptr : bandInUse(b);
        describeBand(io, band, taken);
    }
}

}  // namespace

// Every actor that names a band as the one it leads is that band's leader,
// and every actor that follows a leader is a member of the band its leader
// leads: the band walks find a follower's fellows through his leader's band,
// and the save writes each band from its leader. Run once every chunk is in,
// so that a file without its bands, or with an empty chunk, is held to it.
bool bandsAgreeWithActors() {
    for (int32_t i = 0; i < actorCount; i++) {
        const Actor* a = actorAt(i);
        if (a->followers != 0 && (!isBandRead(a->getFollowers()) || a->getFollowers()->leader != a))
            return false;
        if (a->leader == 0)
            continue;
        const Actor* leader = a->getLeader();
        const Band* band = leader ? leader->getFollowers() : nullptr;
        if (!band || !isBandRead(band))
            return false;
        bool member = false;
        for (int16_t m = 0; m < band->memberCount && !member; m++)
            member = band->members[m] == a;
        if (!member)
            return false;
    }
    return true;
}

void initBands() {
    resetBandList();
}

void cleanupBands() {
    while (bandsInUse() > 0)
        deleteBand(bandInUse(0));
}

void saveBands(SaveGameWriter& writer) {
    saveChunk(writer, chunkId("BAND"), "Unable to allocate band archive buffer", describeBands);
}

void loadBands(SaveGameReader& reader) {
    VERIFY_TEXT(actorsLoaded(), "Bands loaded prematurely");
    resetBandList();
    if (reader.getChunkSize() == 0)
        return;
    loadChunk(reader, ArchiveBuffer::kAnySize, "Unable to allocate band archive buffer",
              describeBands);
}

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

// Every actor that leads a band leads one of the bands read.
bool leadersAreSound() {
    for (int32_t i = 0; i < actorCount; i++) {
        const Actor* a = actorAt(i);
        if (a->followers == 0)
            continue;
        if (a->followers > static_cast<uint32_t>(numBands))
            return false;
        bool found = false;
        for (int16_t b = 0; b < bandsInUse() && !found; b++)
            found = bandInUse(b) == a->getFollowers();
        if (!found)
            return false;
    }
    return true;
}

Actor* savedActor(ByteReader& in) {
    Actor* a = actorAddress(in.u16());
    if (!a)
        badSavedChunk();
    return a;
}

}  // namespace

void initBands() {
    resetBandList();
}

void cleanupBands() {
    while (bandsInUse() > 0)
        deleteBand(bandInUse(0));
}

void saveBands(SaveGameWriter& writer) {
    uint32_t size = 2;
    for (int16_t b = 0; b < bandsInUse(); b++)
        size += 6 + 2 * static_cast<uint32_t>(bandInUse(b)->memberCount);
    ArchiveBuffer buffer(size, "Unable to allocate band archive buffer");
    ByteWriter out = buffer.writer();
    out.u16(static_cast<uint16_t>(bandsInUse()));
    for (int16_t b = 0; b < bandsInUse(); b++) {
        const Band* band = bandInUse(b);
        out.u16(static_cast<uint16_t>(getBandID(band)));
        out.u16(band->leader->thisID());
        out.u16(static_cast<uint16_t>(band->memberCount));
        for (int16_t i = 0; i < band->memberCount; i++)
            out.u16(band->members[i]->thisID());
    }
    buffer.put(writer, chunkId("BAND"), out);
}

void loadBands(SaveGameReader& reader) {
    VERIFY_TEXT(actorsLoaded(), "Bands loaded prematurely");
    resetBandList();
    if (reader.getChunkSize() == 0)
        return;
    ArchiveBuffer buffer(reader, ArchiveBuffer::kAnySize, "Unable to allocate band archive buffer");
    ByteReader in = buffer.reader();
    const int16_t count = in.s16();
    if (count < 0 || count > numBands)
        badSavedChunk();
    bool taken[numBands] = {};
    for (int16_t b = 0; b < count; b++) {
        const int16_t id = in.s16();
        // A slot taken twice would be shared by two bands.
        if (id < 0 || id >= numBands || taken[id])
            badSavedChunk();
        taken[id] = true;
        Band* band = newBand(id);
        band->leader = savedActor(in);
        const int16_t n = in.s16();
        if (n < 0 || n > maxBandMembers)
            badSavedChunk();
        for (int16_t i = 0; i < n; i++)
            band->add(savedActor(in));
        if (!in.ok() || !bandIsSound(band))
            badSavedChunk();
    }
    if (!in.ok() || in.remaining() != 0 || !leadersAreSound())
        badSavedChunk();
}

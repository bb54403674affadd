// The records of the active regions (chunk AREG); keeping them up to date
// belongs to the region update.
#include "core/savefile.h"
#include "objects/archive.h"
#include "objects/neighbours.h"
#include "objects/objectstate.h"

ActiveRegion activeRegionList[kActiveRegionCount];

void initActiveRegions() {
    for (int i = 0; i < kActiveRegionCount; i++) {
        activeRegionList[i] = {getPlayerActorID(static_cast<int16_t>(i)), NowherePoint, Nothing,
                               NowherePoint, NowherePoint};
    }
}

namespace {

constexpr uint32_t kRegionChunkSize = kActiveRegionCount * 22;

void putPoint(ByteWriter& out, const TilePoint& p) {
    out.u16(static_cast<uint16_t>(p.u));
    out.u16(static_cast<uint16_t>(p.v));
    out.u16(static_cast<uint16_t>(p.z));
}
TilePoint getPoint(ByteReader& in) {
    TilePoint p;
    p.u = in.s16();
    p.v = in.s16();
    p.z = in.s16();
    return p;
}

}  // namespace

void saveActiveRegions(SaveGameWriter& writer) {
    ArchiveBuffer buffer(kRegionChunkSize, "Unable to allocate active region archive buffer");
    ByteWriter out = buffer.writer();
    for (const ActiveRegion& r : activeRegionList) {
        out.u16(r.anchor);
        putPoint(out, r.anchorCoords);
        out.u16(r.worldID);
        putPoint(out, r.regionMin);
        putPoint(out, r.regionMax);
    }
    buffer.put(writer, chunkId("AREG"), out);
}

// The anchor must be nothing or an actor and the world nothing or a world:
// the region update follows both.
void loadActiveRegions(SaveGameReader& reader) {
    ArchiveBuffer buffer(reader, kRegionChunkSize);
    ByteReader in = buffer.reader();
    ActiveRegion regions[kActiveRegionCount];
    for (ActiveRegion& r : regions) {
        r.anchor = in.u16();
        r.anchorCoords = getPoint(in);
        r.worldID = in.u16();
        r.regionMin = getPoint(in);
        r.regionMax = getPoint(in);
        if ((r.anchor != Nothing && !isActor(r.anchor)) ||
            (r.worldID != Nothing && !isWorld(r.worldID)))
            badSavedChunk();
    }
    for (int i = 0; i < kActiveRegionCount; i++)
        activeRegionList[i] = regions[i];
}

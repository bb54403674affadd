// The count of existing actors per actor prototype (chunk ACNT).
#include "core/files/archive.h"
#include "core/files/savefile.h"
#include "core/resources/resources.h"
#include "objects/prototypes/protos.h"
#include "objects/store/objectstate.h"

namespace {

int16_t* actorCounts = nullptr;

void allocateCounts() {
    cleanupActorCounts();
    auto size = static_cast<size_t>(actorProtoCount > 0 ? actorProtoCount : 1) * sizeof(int16_t);
    actorCounts = static_cast<int16_t*>(allocPtr(size, "temp actor count array"));
    for (int16_t i = 0; i < actorProtoCount; i++)
        actorCounts[i] = 0;
}

}  // namespace

void initActorCounts() {
    allocateCounts();
}

namespace {

// One count per actor prototype.
void describeCounts(ChunkIO& io) {
    for (int16_t i = 0; i < actorProtoCount; i++)
        io.field(actorCounts[i]);
}

}  // namespace

void saveActorCounts(SaveGameWriter& writer) {
    saveChunk(writer, chunkId("ACNT"), "Unable to allocate actor counts", describeCounts);
}

// The counts exist before the chunk is read, so a save without the chunk
// still leaves zeroed counts; the chunk must hold one count per prototype.
void loadActorCounts(SaveGameReader& reader) {
    allocateCounts();
    loadChunk(reader, static_cast<uint32_t>(actorProtoCount) * 2, nullptr, describeCounts);
}

void cleanupActorCounts() {
    if (actorCounts) {
        RMemFreePtr(actorCounts);
        actorCounts = nullptr;
    }
}

void incActorCount(int16_t protoNum) {
    actorCounts[protoNum]++;
}
void decActorCount(int16_t protoNum) {
    actorCounts[protoNum]--;
}
int16_t getActorCount(int16_t protoNum) {
    return actorCounts[protoNum];
}

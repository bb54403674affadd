// The faction tallies (chunk FACT): 64 factions of three counters, the first
// counting the faction's members killed, the others the scripts'. And the
// random range that scripts and objects draw from.
#include <cstring>

#include "actors/actorstate.h"
#include "actors/record/actor.h"
#include "core/files/archive.h"
#include "core/files/savefile.h"
#include "core/random.h"
#include "objects/neighbours/actors.h"

namespace {

int16_t factionTallies[kFactionCount][kFactionTallyTypes];
constexpr uint32_t kTallyBytes = sizeof factionTallies;

bool isTally(int16_t faction, int8_t tally) {
    return faction >= 0 && faction < kFactionCount && tally >= 0 && tally < kFactionTallyTypes;
}

}  // namespace

void addFactionTally(int16_t faction, int8_t tally, int16_t amount) {
    if (!isTally(faction, tally))
        return;
    int32_t sum = factionTallies[faction][tally] + amount;
    sum = sum < -32768 ? -32768 : sum > 32767 ? 32767 : sum;
    factionTallies[faction][tally] = static_cast<int16_t>(sum);
}

int16_t getFactionTally(int16_t faction, int8_t tally) {
    return isTally(faction, tally) ? factionTallies[faction][tally] : 0;
}

void initFactionTallies() {
    std::memset(factionTallies, 0, kTallyBytes);
}

namespace {

void describeTallies(ChunkIO& io) {
    for (auto& faction : factionTallies)
        io.array(faction);
}

}  // namespace

void saveFactionTallies(SaveGameWriter& writer) {
    saveChunk(writer, chunkId("FACT"), "Unable to allocate faction archive buffer",
              describeTallies);
}

void loadFactionTallies(SaveGameReader& reader) {
    loadChunk(reader, kTallyBytes, nullptr, describeTallies);
}

int16_t randomBetween(int16_t a, int16_t b) {
    int32_t span = b > a ? b - a : a - b;
    return span == 0 ? a : static_cast<int16_t>(a + qzv2::rand() % span);
}

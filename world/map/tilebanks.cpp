#include "world/map/tilebanks.h"

#include "core/resources/resources.h"
#include "world/map/tileresources.h"

namespace {

constexpr int16_t kPreloadedBanks = 25;

// Null while the tile group is not open.
RMemHandle loadTileImageBank(RES_ID id, bool asynchronous) {
    if (!tileRes)
        return nullptr;
    return tileRes->load(id, "tile image bank", asynchronous, true);
}

}  // namespace

// Built before main from constants alone.
OnCallCache tileImageBanks(kTileBankCount, tileResId('T', 'I', 'L', 0), loadTileImageBank);

RMemHandle fetchTileBank(int16_t bank) {
    return tileImageBanks.fetch(bank);
}

// A world needs no more banks than it draws; fetching a missing one would
// end the game.
void preloadTileBanks() {
    for (int16_t bank = 0; bank < kPreloadedBanks; bank++)
        if (tileResourceSize(tileResId('T', 'I', 'L', bank)) > 0)
            fetchTileBank(bank);
}

void releaseUnneededTileBanks() {
    tileImageBanks.releaseUnneeded();
}

void purgeTileBanks() {
    tileImageBanks.releaseAll();
    RMemCompactMain();
}

TileImage tileBankImage(int16_t bank, const TileInfo& info) {
    const auto* data = static_cast<const uint8_t*>(*fetchTileBank(bank));
    const size_t size = RMemPtrSize(data);
    if (info.offset < 0 || size_t(info.offset) >= size)
        return {};
    return {data + info.offset, size - size_t(info.offset)};
}

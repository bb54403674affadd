// The checks of a saved game's typed fields, run once every chunk is in:
// each id must name a record of its field's kind, each place lie on the map
// of its world. The save keeps to the same rule (LoadRuleHolds), so that the
// game's own saves load.
#pragma once

#include <cstdint>

#include "core/files/chunkfields.h"

// Whether every reference and place the load read is sound.
bool deferredChecksPass(const DeferredFieldChecks& checks);

// The rule above as a save keeps it: each place written held onto the map
// its load checks it against, each id that names no record of its kind
// written as none.
class LoadRuleHolds final : public FieldHolds {
public:
    bool idIsSound(FieldKind kind, uint32_t id) const override;
    DeferredPlace heldPlace(const DeferredPlace& place) const override;
    void holdRectangle(int16_t (&r)[4], uint16_t owner) const override;
};

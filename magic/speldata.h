// The spell display's data: how each spell looks (from its INF record), the
// lists of effect display prototypes, spell display prototypes and active
// spells, and the spell sprites and colour schemes of the imagery file.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "core/memory/rmem.h"
#include "magic/speldraw.h"

class SpellInstance;

constexpr size_t kSpellRecordSize = 32;  // an INF record

// How one spell looks: its effect kind, what its particles do on hitting
// terrain, how long it shows and when it acts, its two sprite ranges and
// its two colour schemes.
struct SpellDisplayPrototype {
    // What a particle does when terrain blocks its move.
    enum HitAction : uint8_t { hitNothing = 0, hitBounce = 1, hitFinish = 2, hitStop = 3 };

    uint8_t index = 0;
    int16_t effectKind = 0;  // an EffectDisplayKind
    uint8_t hitAction = 0;
    int32_t displayLifetime = 0;
    int32_t displayDelay = 0;
    int32_t firstSprite = 0;
    uint8_t firstSpriteCount = 0;
    int32_t secondSprite = 0;
    uint8_t secondSpriteCount = 0;
    uint8_t schemes[2] = {0, 0};

    SpellDisplayPrototype() = default;
    explicit SpellDisplayPrototype(const uint8_t* record);
    // The colour table a particle of this spell is drawn with (256 bytes).
    void getColorMap(uint8_t* map, const EffectParticle& particle) const;
};

// The effect kinds in list order; a kind's later phases hang on its entry.
class EffectDisplayPrototypeList {
public:
    explicit EffectDisplayPrototypeList(uint16_t maxCount);
    int16_t add(std::unique_ptr<EffectDisplayPrototype> proto);
    void append(std::unique_ptr<EffectDisplayPrototype> proto, int16_t acount);
    // Slot e of the whole capacity; null past the kinds added.
    EffectDisplayPrototype* get(int16_t e) const;
    void cleanup();
    uint16_t count = 0;

private:
    std::vector<std::unique_ptr<EffectDisplayPrototype>> effects;
};

class SpellDisplayPrototypeList {
public:
    explicit SpellDisplayPrototypeList(uint16_t maxCount);
    uint16_t add(std::unique_ptr<SpellDisplayPrototype> proto);
    SpellDisplayPrototype* get(int8_t s) const;
    void cleanup();
    uint16_t count = 0;

private:
    std::vector<std::unique_ptr<SpellDisplayPrototype>> spells;
};

// The spells in flight, in the order they were cast; it owns them.
class ActiveSpellList {
public:
    explicit ActiveSpellList(uint16_t maxCount);
    ~ActiveSpellList();
    bool full() const { return count >= maxCount; }
    // Takes the spell when there is room; a full list leaves it with the caller.
    bool add(std::unique_ptr<SpellInstance>& newSpell);
    // Retires the spells whose last phase has dissipated and links the
    // others' particles into the frame's draw list.
    void removeFinished();
    void updateAll(int16_t ticks);
    void cleanup();
    SpellInstance* get(uint16_t i) const { return spells[i].get(); }

    uint16_t count = 0;
    uint16_t maxCount;

private:
    std::vector<std::unique_ptr<SpellInstance>> spells;
};

constexpr uint16_t kEffectDisplayKinds = 16;
constexpr uint16_t kActiveSpellCapacity = 8;

extern EffectDisplayPrototypeList effectDisplayPrototypes;
extern SpellDisplayPrototypeList spellDisplayPrototypes;
extern ActiveSpellList activeSpells;
extern RMemHandle spellSprites;
extern RMemHandle spellSchemes;
extern int16_t schemeCount;

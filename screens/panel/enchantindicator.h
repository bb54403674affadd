// The enchantment indicator: the bar along the top of the play screen with
// an icon for each kind of magical state the centre brother is under, from
// the enchantments he carries and the resistances and immunities of the
// things he uses; the pointer over an icon names it.
#pragma once

#include <array>
#include <cstdint>

#include "core/panels/control.h"

class Actor;

constexpr int kEnchantmentSlots = 44;
// Per kind: 0 not shown, 255 shown alone, else shown with that number (the
// remaining duration of the enchantment that set it).
using EnchantmentSlots = std::array<uint8_t, kEnchantmentSlots>;
constexpr uint8_t kShownAlone = 255;
// The icon of slot s is this mental sprite + s.
constexpr int16_t kFirstEnchantmentIcon = 162;

extern const char* const enchantmentNames[kEnchantmentSlots];

// The slot an enchantment word shows in, or -1 for none.
int enchantmentSlot(uint16_t word);
// Marks the slots that a used thing's resistance and immunity bits show.
void markProtections(EnchantmentSlots& slots, uint16_t resistances, uint16_t immunities);
// The slots of an actor: his enchantments, then the things he uses.
EnchantmentSlots enchantmentSlotsOf(Actor* actor);

class EnchantmentIndicator : public gControl {
public:
    static constexpr Rect16 kExtent = {0, 0, 630, 18};

    // On the list at its place, nothing shown. While it exists it is the one
    // that updateEnchantmentIndicator (actors/neighbours/screens.h)
    // recomputes for the centre brother.
    explicit EnchantmentIndicator(gPanelList& list);
    ~EnchantmentIndicator() override;

    // Recomputes the slots for brother `brother` (0 to 2); when they
    // changed, keeps them and has the bar drawn again.
    void update(int16_t brother);
    const EnchantmentSlots& slots() const { return slots_; }
    // The slot whose icon is under a point of the bar (x in the bar's own
    // coordinates), or -1.
    int slotAt(int16_t x) const;

    void pointerMove(PanelInput& input) override;
    void drawClipped(gDrawPort& port, Point16 offset, const Rect16& clip) override;

private:
    EnchantmentSlots slots_ = {};
};

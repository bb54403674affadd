/*
 * Turns the magical state of the centre brother into a row of icons and names the one under the
 * pointer. enchantmentSlotsOf gathers the state into an array of slots, enchantment words first
 * and used things second; update compares that array with the kept one and asks for a redraw when
 * they differ. Drawing and pointer lookup both go through walkIcons, so they agree on where an
 * icon stands. The registered indicator is reached through a file-level pointer, which lets
 * updateEnchantmentIndicator be called while none exists.
 */
#include "screens/panel/enchantindicator.h"

#include <cstdio>

#include "actors/neighbours/screens.h"
#include "actors/party/player.h"
#include "actors/record/actor.h"
#include "core/graphics/drawport.h"
#include "magic/enchant.h"
#include "objects/grabinfo.h"
#include "objects/prototypes/protos.h"
#include "objects/searches/iterators.h"
#include "world/sprites/spritesets.h"

// Indexed by slot, with the icon sprites in the same order. The numbers in enchantmentSlot,
// kEffectSlots and kResistedOnly point into this table, so an entry can't move without them.
const char* const enchantmentNames[kEnchantmentSlots] = {
    "Invisible",
    "Detect Poison",
    "Soul Sight",
    "Poisoned",
    "Paralysed",
    "Clumsy",
    "Frozen",
    "Constrained",
    "Afraid",
    "Seawalk",
    "Haste",
    "Fire Walk",
    "Surestrike",
    "Adrenal Fervor",
    "Inner Balance",
    "Shadow Walk",
    "Battle Fever",
    "Sun Ward",
    "Nether Ward",
    "Spell Barrier",
    "Ironskin",
    "Numbscent",
    "Protection from Evil",
    "Protection from Undead",
    "Protection from Ghosts",
    "Cushion of Air",
    "Resist impact damage",
    "Resist slashing damage",
    "Resist projectile damage",
    "Resist Fire / Yellow Magic",
    "Resist Acid / Violet Magic",
    "Resist Heat / Red Magic",
    "Resist Cold / Blue Magic",
    "Resist Lightning / Orange Magic",
    "Resist Poison / Green Magic",
    "Resist Mental Damage",
    "Resist Direct Magic",
    "Immunity to Fire / Yellow Magic",
    "Immunity to Acid / Violet Magic",
    "Immunity to Heat / Red Magic",
    "Immunity to Cold / Blue Magic",
    "Immunity to Lightning / Orange Magic",
    "Immunity to Poison / Green Magic",
    "Immunity to Mental Damage",
};

namespace {

// The indicator made last; null while there is none.
EnchantmentIndicator* indicator = nullptr;

// The kinds of enchantment words (bits 13 to 15).
enum : int { kSkill = 1, kResistance = 2, kImmunity = 3, kEffect = 4 };

// The slots of effect flags by their index; -1 shows nothing.
constexpr int8_t kEffectSlots[32] = {-1, -1, 9, 25, -1, -1, -1, -1, -1, 7,  -1, 4,  8,  3,  3,  -1,
                                     2,  -1, 0, 21, 1,  -1, 18, 22, -1, -1, -1, -1, -1, -1, -1, -1};

// Things whose resistances and immunities protect their user while used.
constexpr uint16_t kProtectingThings = 0x10 | 0x20 | 0x40;

// Damage types shown as resisted whether the thing resists or stops them,
// with their slots. The magical types 4 to 10 have a resistance slot
// (25 + type) and an immunity slot (33 + type) each.
constexpr struct { int bit, slot; } kResistedOnly[] = {{1, 26}, {2, 27}, {3, 28}, {12, 36}};
constexpr int kFirstMagical = 4, kLastMagical = 10;
constexpr int kResistanceSlot = 25, kImmunitySlot = 33;

// Walks the icons of the shown slots from the bar's right end leftwards,
// two pixels apart, slot 0 first, handing each with its left edge (in the
// bar's own coordinates) to `visit` until it answers true; the slot it
// stopped at, or -1. A slot whose icon the set lacks takes no room.
template <typename Visit>
int walkIcons(const EnchantmentSlots& slots, int16_t barWidth, Visit visit) {
    // With icons 16 wide in the 630-wide bar, the first has its left edge at 630 - 10 - 18 = 602
    // and the second at 584.
    int left = barWidth - 10;
    for (int slot = 0; slot < kEnchantmentSlots; ++slot) {
        Sprite sprite;
        if (slots[size_t(slot)] == 0 ||
            !spriteSetOf(mentalSprites).sprite(kFirstEnchantmentIcon + slot, sprite))
            continue;
        left -= sprite.size.x + 2;
        if (visit(left, sprite))
            return slot;
    }
    return -1;
}

}  // namespace

// Splits the word into a kind (top three bits), an index (next five) and an amount stored with 128
// added. 0x2181 gives kind 1, index 1 and amount 1, so slot 12, Surestrike; 0x217F has amount -1
// and gives slot 5, Clumsy. An amount of 0 falls on the Clumsy side too.
int enchantmentSlot(uint16_t word) {
    const int kind = word >> 13;
    const int index = word >> 8 & 0x1f;
    const int amount = (word & 0xff) - 128;
    switch (kind) {
        case kSkill:
            if (index == 1 || index == 3)
                return amount > 0 ? 12 : 5;
            if (index == 7)
                return amount > 0 ? 14 : 5;
            return index == 8 ? 16 : -1;
        case kResistance:
            if (index >= 1 && index <= 10)
                return kResistanceSlot + index;
            return index == 12 ? 36 : -1;
        case kImmunity:
            // Types 1 and 2 share the Ironskin slot.
            if (index == 1 || index == 2)
                return 20;
            return index >= kFirstMagical && index <= kLastMagical ? kImmunitySlot + index : -1;
        case kEffect:
            // The index has five bits, so it can't run past the 32 entries.
            return kEffectSlots[index];
        default:
            return -1;
    }
}

// Sets slots and clears none, so the marks of several things add up. For a magical type immunity
// wins: with bit 4 in both masks slot 37 is set and slot 29 is left as it was.
void markProtections(EnchantmentSlots& slots, uint16_t resistances, uint16_t immunities) {
    for (const auto& type : kResistedOnly)
        if ((resistances | immunities) >> type.bit & 1)
            slots[size_t(type.slot)] = kShownAlone;
    for (int bit = kFirstMagical; bit <= kLastMagical; ++bit) {
        if (immunities >> bit & 1)
            slots[size_t(kImmunitySlot + bit)] = kShownAlone;
        else if (resistances >> bit & 1)
            slots[size_t(kResistanceSlot + bit)] = kShownAlone;
    }
}

// A later enchantment in the same slot replaces the earlier number. Things come second, so the
// protection of a used thing overwrites a duration with kShownAlone.
EnchantmentSlots enchantmentSlotsOf(Actor* actor) {
    EnchantmentSlots slots = {};
    EnchantmentIterator enchantments(actor);
    GameObject* obj = nullptr;
    // An enchantment object keeps its word in massCount and its duration in hitPoints; at 0 the
    // slot reads as not shown.
    for (ObjectID id = enchantments.first(&obj); id != Nothing; id = enchantments.next(&obj))
        if (const int slot = enchantmentSlot(uint16_t(obj->massCount)); slot >= 0)
            slots[size_t(slot)] = obj->hitPoints;
    ContainerIterator contents(actor);
    for (ObjectID id = contents.first(&obj); id != Nothing; id = contents.next(&obj)) {
        ProtoObj* proto = obj->proto();
        if ((proto->containmentSet() & kProtectingThings) && proto->isInUse(id))
            markProtections(slots, proto->resistances, proto->immunities);
    }
    return slots;
}

EnchantmentIndicator::EnchantmentIndicator(gPanelList& list)
    : gControl(list, kExtent, static_cast<const char*>(nullptr), 0, nullptr) {
    indicator = this;
}

EnchantmentIndicator::~EnchantmentIndicator() {
    // The check keeps a newer indicator registered when an older one goes after it was made.
    if (indicator == this)
        indicator = nullptr;
}

void EnchantmentIndicator::update(int16_t brother) {
    const EnchantmentSlots now = enchantmentSlotsOf(getPlayerActorAddress(brother)->getActor());
    // The comparison covers the numbers as well as the icons, so a changed duration also has the
    // bar drawn again.
    if (now == slots_)
        return;
    slots_ = now;
    invalidate();
}

// Left edges fall as the walk goes on, so the first one at or below x belongs to the icon under x,
// or to the one just left of the gap that x lies in: with edges 602 and 584, x = 600 gives the
// second.
int EnchantmentIndicator::slotAt(int16_t x) const {
    return walkIcons(slots_, extent.width, [x](int left, const Sprite&) { return left <= x; });
}

void EnchantmentIndicator::pointerMove(PanelInput& input) {
    if (input.has(PanelInput::leaving)) {
        mouseInfo.setText(nullptr);
        return;
    }
    setMousePoll(true);
    // Refreshed before the lookup, so that the slot and its number come from the brother's present
    // state and not from the last draw.
    update(getCenterActorPlayerID());
    const int slot = slotAt(input.localPos.x);
    if (slot < 0)
        return;
    char text[60];
    const uint8_t shown = slots_[size_t(slot)];
    if (shown == kShownAlone)
        std::snprintf(text, sizeof text, "%s", enchantmentNames[slot]);
    else
        std::snprintf(text, sizeof text, "%s : %d", enchantmentNames[slot], shown);
    mouseInfo.setText(text);
}

void EnchantmentIndicator::drawClipped(gDrawPort& port, Point16 offset, const Rect16& clip) {
    if (!Rect16::overlaps(extent, clip))
        return;
    const PenGuard pens(port);
    // The visitor answers false each time so that the walk reaches all shown icons. Adding the
    // extent and taking off the offset turns the bar's own coordinates into the port's.
    walkIcons(slots_, extent.width, [&](int left, const Sprite& sprite) {
        drawSprite(port, {int16_t(extent.x + left - offset.x), int16_t(extent.y + 1 - offset.y)},
                   sprite);
        return false;
    });
}

void updateEnchantmentIndicator() {
    if (indicator)
        indicator->update(getCenterActorPlayerID());
}

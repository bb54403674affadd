#include "objects/store/names.h"

#include <cstdio>
#include <cstring>

#include "core/errors/errors.h"
#include "core/files/lebytes.h"
#include "objects/neighbours/actors.h"
#include "objects/neighbours/magic.h"
#include "objects/prototypes/protos.h"
#include "objects/store/objects.h"
#include "objects/store/references.h"

// Failed checks here name the module of the game objects.
#undef VERIFY_MODULE
#define VERIFY_MODULE "objects"

RMemHandle nameList = nullptr;
uint32_t nameListSize = 0;
int16_t nameCount = 0;

const char* nameText(uint16_t index) {
    static const char kBad[] = "Bad Name Index";
    if (!nameList || index >= static_cast<uint16_t>(nameCount))
        return kBad;
    // The count is a quarter of the size, more than the table can hold, so
    // both the slot and the text it points to are checked against the list.
    const auto* bytes = static_cast<const uint8_t*>(*nameList);
    uint32_t slot = 2u * index;
    if (slot + 2 > nameListSize)
        return kBad;
    uint32_t offset = getLE16(bytes + slot);
    if (offset >= nameListSize || !std::memchr(bytes + offset, 0, nameListSize - offset))
        return kBad;
    return reinterpret_cast<const char*>(bytes + offset);
}

const char* GameObject::objName() const {
    if (nameIndex != 0)
        return nameText(nameIndex);
    ProtoObj* p = proto();
    return nameText(p ? p->nameIndex : 0xFFFF);
}

namespace {

// Room that the display name keeps for what it adds to the name.
constexpr int kAddTextSize = 10;
constexpr int16_t kFreeManaColor = 6;

// The spell of a skill or spell object: its prototype's lock type names it.
bool spellOf(const GameObject* obj, uint8_t& colour, uint8_t& cost) {
    ProtoObj* p = obj->proto();
    return p && spellManaCost(p->lockType, colour, cost);
}

}  // namespace

// Every addition is formatted from the name itself, never from the buffer,
// and cut to the buffer's size.
void GameObject::getDisplayName(char* buffer, int8_t size, int16_t count) const {
    const char* name = objName();
    VERIFY_TEXT(static_cast<int>(std::strlen(name)) < size - kAddTextSize,
                "strlen( objName() ) < size - addTextSize");
    const auto room = static_cast<std::size_t>(size);
    std::snprintf(buffer, room, "%s", name);
    ProtoObj* p = proto();
    if (!p)
        return;
    const uint16_t kinds = p->containmentSet();
    if (kinds & isTangible) {
        if (p->chargeType != 0 && p->maxCharges != 255 && charges != 255)
            std::snprintf(buffer, room, charges == 1 ? "%s, %d Charge" : "%s, %d Charges", name,
                          charges);
        if (isMergeable(p) && massCount != 1) {
            if (count == -1)
                std::snprintf(buffer, room, "%d %ss", massCount, name);
            else if (count != 1)
                std::snprintf(buffer, room, "%d %ss", count, name);
        }
        return;
    }
    uint8_t colour, cost;
    if (!(kinds & (isSkill | 0x800)) || !spellOf(this, colour, cost))
        return;
    if (colour == kFreeManaColor) {
        GameObject* centre = getCenterActor();
        const ObjectID centreID = centre ? centre->thisID() : Nothing;
        if (isBrother(centreID))
            std::snprintf(buffer, room, "%s-%d", name, playerSkillLevel(centreID, p) + 1);
    } else if (colour < kFreeManaColor && cost > 0) {
        const ObjectID holder = possessor();
        if (isBrother(holder))
            std::snprintf(buffer, room, "%s [x%d]", name, playerMana(holder, colour) / cost);
    }
}

bool GameObject::isFreeSkill() const {
    uint8_t colour, cost;
    return (containmentSet() & (isSkill | 0x800)) && spellOf(this, colour, cost) &&
           colour == kFreeManaColor;
}

int16_t GameObject::stackSpriteOffset(int16_t count) const {
    if (!isMergeableObject(this))
        return 0;
    const int16_t n = count == -1 ? massCount : count;
    return n >= 25 ? 3 : n >= 10 ? 2 : n >= 2 ? 1 : 0;
}

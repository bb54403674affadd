// The global built-ins that cast spells and test whether a caster could:
// a spell is named by its number, or by a spell object whose prototype
// names it.
#include "core/errors/errors.h"
#include "magic/speldefs.h"
#include "objects/neighbours/magic.h"
#include "objects/prototypes/protos.h"
#include "objects/store/references.h"
#include "script/builtins/globalbuiltins.h"
#include "world/activeitems/activeitem.h"

#undef VERIFY_MODULE
#define VERIFY_MODULE "vaskfunc"

namespace {

constexpr int16_t kHighestSpellNumber = 128;

ObjectID caster(const int16_t* args) {
    VERIFY_TEXT(isObjectOrActor(ObjectID(args[0])), "caster");
    return ObjectID(args[0]);
}

int16_t spell(const int16_t* args) {
    int16_t n = args[1];
    if (n > kHighestSpellNumber) {
        // A free record has no prototype, and so names no spell.
        const ProtoObj* proto =
            isObjectOrActor(ObjectID(n)) ? GameObject::protoAddress(ObjectID(n)) : nullptr;
        VERIFY_TEXT(proto != nullptr, "spell");
        n = proto->lockType;
    }
    VERIFY_TEXT(n >= 0 && n < kSpellCount, "spell");
    return n;
}

int16_t castAtObject(const int16_t* args) {
    VERIFY_TEXT(isObjectOrActor(ObjectID(args[2])), "target");
    castSpellAtObject(caster(args), ObjectID(args[2]), spell(args));
    return 0;
}

}  // namespace

int16_t scriptCastSpellAtObject(int16_t* args) {
    return castAtObject(args);
}

int16_t scriptCastSpellAtObjectAlt(int16_t* args) {
    return castAtObject(args);
}

int16_t scriptCastSpellOnSelf(int16_t* args) {
    castSpellOnSelf(caster(args), spell(args));
    return 0;
}

int16_t scriptCastSpellAtTAG(int16_t* args) {
    const ObjectID who = caster(args);
    const int16_t n = spell(args);
    VERIFY_TEXT(ActiveItem::activeItemAddress(ActiveItemID(args[2])) != nullptr, "ai");
    castSpellAtTAG(who, ActiveItemID(args[2]), n);
    return 0;
}

int16_t scriptCastSpellAtLocation(int16_t* args) {
    const ObjectID who = caster(args);
    GameObject* obj = GameObject::objectAddress(who);
    // A cast at a point past the map's edge aims at the edge.
    const TilePoint at = heldOnMap(obj, {args[2], args[3], args[4]});
    castSpellAtLocation(who, {at, obj->getWorldLocation().context}, spell(args));
    return 0;
}

int16_t scriptCanCastSpell(int16_t* args) {
    return canCastSpell(caster(args), spell(args)) ? 1 : 0;
}

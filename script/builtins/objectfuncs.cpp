// The object built-ins that read and change the receiver's own record: its
// id, prototype, name, script class, flags and count.
#include "actors/record/actor.h"
#include "core/errors/errors.h"
#include "objects/neighbours/screens.h"
#include "objects/prototypes/protos.h"
#include "objects/store/objectstate.h"
#include "script/builtinargs.h"
#include "script/builtins/objectbuiltins.h"

#undef VERIFY_MODULE
// Reads and writes fields of the receiver, which each built-in gets from builtinSelf, so a call
// works on whatever object the thread names at that moment. Values that come from the prototype
// mostly go through selfProto, which checks that there is one. The flag built-ins share flagBits
// and setFlag. Setters of the name, prototype and script answer the old value, so a script can put
// it back later.
#define VERIFY_MODULE "vaskfunc"

namespace {

ProtoObj* selfProto() {
    ProtoObj* proto = builtinSelf()->proto();
    VERIFY_TEXT(proto != nullptr, "prototype");
    return proto;
}

// Leaves the bit in its place: with a mask of 4, a set flag answers 4, not 1. Scripts should test
// for nonzero.
int16_t flagBits(uint16_t mask) {
    return static_cast<int16_t>(builtinSelf()->objectFlags & mask);
}

// Any nonzero word sets the flag, and the other flags keep their state.
void setFlag(uint16_t mask, int16_t on) {
    GameObject* self = builtinSelf();
    if (on != 0)
        self->objectFlags |= mask;
    else
        self->objectFlags &= static_cast<uint16_t>(~mask);
}

}  // namespace

int16_t scriptObjGetID(int16_t*) {
    return static_cast<int16_t>(builtinSelf()->thisID());
}

int16_t scriptObjRecharge(int16_t*) {
    builtinSelf()->resetCharges();
    return 0;
}

int16_t scriptObjGetChargeType(int16_t*) {
    ProtoObj* proto = builtinSelf()->proto();
    if (proto == nullptr) {
        // The check belongs to the objects' own charge code.
        VerifyFailed("prototype", "objects", __LINE__, nullptr);
    }
    return proto->chargeType;
}

int16_t scriptObjGetNameIndex(int16_t*) {
    return static_cast<int16_t>(builtinSelf()->nameIndex);
}

int16_t scriptObjSetNameIndex(int16_t* args) {
    GameObject* self = builtinSelf();
    const auto old = static_cast<int16_t>(self->nameIndex);
    self->nameIndex = static_cast<uint16_t>(args[0]);
    return old;
}

int16_t scriptObjGetProto(int16_t*) {
    return builtinSelf()->getProtoNum();
}

// A prototype number from a script must name a prototype of the receiver's
// kind: the actor counts are kept by prototype.
int16_t scriptObjSetProto(int16_t* args) {
    GameObject* self = builtinSelf();
    // Read before setProtoNum replaces it, since both the count below and the answer need the old
    // number.
    const int16_t old = self->getProtoNum();
    VERIFY_TEXT(args[0] >= 0, "args[ 0 ] >= 0");
    Actor* actor = asActor(self);
    // The limit depends on the receiver's kind, as actors and objects number their prototypes
    // separately.
    VERIFY_TEXT(args[0] < (actor != nullptr ? actorProtoCount : objectProtoCount),
                "args[ 0 ] < protoCount");
    self->setProtoNum(args[0]);
    // Only actors that are not permanent are counted. A change from 4 to 9 takes one from the
    // count of 4 and adds one to that of 9; an old number out of range has no count to lower.
    if (actor != nullptr && !actor->isPermanent()) {
        if (old >= 0 && old < actorProtoCount)
            decActorCount(old);
        incActorCount(args[0]);
    }
    return old;
}

int16_t scriptObjGetProtoClass(int16_t*) {
    return selfProto()->classNumber;
}

int16_t scriptObjGetScript(int16_t*) {
    return static_cast<int16_t>(builtinSelf()->script);
}

int16_t scriptObjSetScript(int16_t* args) {
    GameObject* self = builtinSelf();
    const auto old = static_cast<int16_t>(self->script);
    self->script = builtinScriptClass(args[0]);
    return old;
}

int16_t scriptObjGetContainmentSet(int16_t*) {
    return static_cast<int16_t>(builtinSelf()->containmentSet());
}

int16_t scriptObjGetFlagBit10(int16_t*) {
    return flagBits(isActivated);
}

int16_t scriptObjGetFlagBit0(int16_t*) {
    return flagBits(isOpen);
}

int16_t scriptObjGetFlagBit1(int16_t*) {
    return flagBits(isLocked);
}

int16_t scriptObjGetFlagBit2(int16_t*) {
    return flagBits(isImportant);
}

int16_t scriptObjSetFlagBit2(int16_t* args) {
    setFlag(isImportant, args[0]);
    return 0;
}

// Unlike the other flag getters, this one answers exactly 0 or 1.
int16_t scriptObjGetFlagBit7(int16_t*) {
    return flagBits(isExpendable) != 0 ? 1 : 0;
}

int16_t scriptObjSetFlagBit7(int16_t* args) {
    setFlag(isExpendable, args[0]);
    return 0;
}

int16_t scriptObjGetScriptClass(int16_t*) {
    const GameObject* self = builtinSelf();
    // The object's own script wins, and 0 means it has none. The prototype is looked up, and has
    // to exist, only in that case.
    if (self->script != 0)
        return static_cast<int16_t>(self->script);
    return static_cast<int16_t>(selfProto()->script);
}

int16_t scriptObjGetProtoScript(int16_t*) {
    return static_cast<int16_t>(selfProto()->script);
}

int16_t scriptObjGetCount(int16_t*) {
    const GameObject* self = builtinSelf();
    return itemCount(self);
}

int16_t scriptObjSetCount(int16_t* args) {
    GameObject* self = builtinSelf();
    // An object that cannot merge keeps its massCount, and the script learns this from the 0.
    if (!isMergeableObject(self))
        return 0;
    self->massCount = args[0];
    // Open views of the holder must be told, or they would go on showing the old count.
    updateContainerViews(self->IDParent());
    return 1;
}

// The raw field, whereas scriptObjGetCount asks itemCount.
int16_t scriptObjGetMassCount(int16_t*) {
    return builtinSelf()->massCount;
}

// Writes the field for any receiver, without the merge test of scriptObjSetCount.
int16_t scriptObjSetMassCount(int16_t* args) {
    builtinSelf()->massCount = args[0];
    return 0;
}

int16_t scriptObjIsInUse(int16_t*) {
    GameObject* self = builtinSelf();
    return selfProto()->isInUse(self->thisID()) ? 1 : 0;
}

// The object built-ins that run a prototype operation on the receiver: use,
// drop, damage and healing, each first offered to the object's script.
#include "core/errors/errors.h"
#include "objects/prototypes/protos.h"
#include "script/builtinargs.h"
#include "script/builtins/objectbuiltins.h"
#include "world/activeitems/activeitem.h"

#undef VERIFY_MODULE
#define VERIFY_MODULE "vaskfunc"

namespace {

// Pairs the receiver's id with its prototype because the operations run on the prototype but take
// the id as an argument.
struct Operand {
    ObjectID id;
    ProtoObj* proto;
};

// The prototype is checked here once, so the wrappers below call through obj.proto without a test
// of their own.
Operand self() {
    GameObject* obj = builtinSelf();
    ProtoObj* proto = obj->proto();
    VERIFY_TEXT(proto != nullptr, "prototype");
    return {obj->thisID(), proto};
}

// An object that the operation names beside the receiver.
ObjectID objectArg(int16_t id) {
    // The trip through builtinObject and back to an id makes the named object pass that lookup
    // before an operation gets its id.
    return builtinObject(static_cast<ObjectID>(id))->thisID();
}

// An active item that a script names: one of the items of the maps.
ActiveItemID itemArg(int16_t id) {
    const auto item = static_cast<ActiveItemID>(id);
    // The address serves only this check; the operations take the item's id.
    VERIFY_TEXT(ActiveItem::activeItemAddress(item) != nullptr, "ai");
    return item;
}

// Reads four words: the context object first, then the three coordinates. scriptObjDrop passes
// args + 1, so there the context is args[1] and the point is args[2] to args[4].
Location locationArg(const int16_t* args) {
    return {{args[1], args[2], args[3]}, objectArg(args[0])};
}

}  // namespace

int16_t scriptObjUse(int16_t* args) {
    const Operand obj = self();
    // args[0] goes on as a bare id, without the lookup that objectArg makes.
    return obj.proto->use(obj.id, static_cast<ObjectID>(args[0]));
}

int16_t scriptObjUseOn(int16_t* args) {
    const Operand obj = self();
    return obj.proto->useOn(obj.id, static_cast<ObjectID>(args[0]), objectArg(args[1]));
}

int16_t scriptObjUseOnTAI(int16_t* args) {
    const Operand obj = self();
    return obj.proto->useOnTAI(obj.id, static_cast<ObjectID>(args[0]), itemArg(args[1]));
}

int16_t scriptObjDrop(int16_t* args) {
    const Operand obj = self();
    return obj.proto->drop(obj.id, static_cast<ObjectID>(args[0]), locationArg(args + 1), 1);
}

int16_t scriptObjDropOn(int16_t* args) {
    const Operand obj = self();
    // The fixed 1 stands where scriptObjDropOnQuantity passes the script's own count.
    return obj.proto->dropOn(obj.id, static_cast<ObjectID>(args[0]), objectArg(args[1]), 1);
}

int16_t scriptObjDropOnQuantity(int16_t* args) {
    const Operand obj = self();
    // The table runs this through fixedArgs, so a count that the call left out arrives as 0, not
    // as 1.
    return obj.proto->dropOn(obj.id, static_cast<ObjectID>(args[0]), objectArg(args[1]), args[2]);
}

int16_t scriptObjDropOnTAI(int16_t* args) {
    const Operand obj = self();
    return obj.proto->dropOnTAI(obj.id, static_cast<ObjectID>(args[0]), itemArg(args[1]),
                                locationArg(args + 2), 1);
}

int16_t scriptObjAcceptHealing(int16_t* args) {
    const Operand obj = self();
    // The receiver's id fills both id places, where acceptDamage gets args[0] as the second. The
    // amount keeps only its low byte, read as signed: 300 becomes 44 and 200 becomes -56.
    obj.proto->acceptHealing(obj.id, obj.id, static_cast<int8_t>(args[0]), 0, 1, 0);
    return 0;
}

int16_t scriptObjAcceptDamage(int16_t* args) {
    const Operand obj = self();
    obj.proto->acceptDamage(obj.id, static_cast<ObjectID>(args[0]), static_cast<int8_t>(args[1]),
                            static_cast<int8_t>(args[2]), 0, 1, 0);
    return 0;
}

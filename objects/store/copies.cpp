// Copies of objects, the change of an object's prototype, and the totals of
// what an object holds.
#include "core/errors/errors.h"
#include "objects/neighbours/actors.h"
#include "objects/neighbours/magic.h"
#include "objects/neighbours/screens.h"
#include "objects/prototypes/protos.h"

namespace {

enum class CopyKind { whole, count, placeholder };

// The source and the holder are passed over when a record is recycled: the
// copy must not take the place of either.
ObjectID makeCopy(GameObject* source, const Location& loc, CopyKind kind, int16_t count) {
    if (isWorld(source))
        throw EngineError("World copying not allowed.\n");
    if (isActor(source))
        throw EngineError("Actor copying not yet implemented.\n");
    GameObject* copy = GameObject::newObject(source->thisID(), loc.context);
    if (!copy)
        return Nothing;
    copy->protoNum = source->protoNum;
    copy->nameIndex = source->nameIndex;
    copy->script = source->script;
    copy->objectFlags = source->objectFlags;
    copy->hitPoints = source->hitPoints;
    if (kind == CopyKind::count) {
        copy->massCount = count;
    } else {
        copy->massCount = source->massCount;
        copy->charges = source->charges;
        copy->missileFacing = source->missileFacing;
        copy->currentTAG = source->currentTAG;
    }
    copy->childID = Nothing;
    copy->move(loc);
    if (kind == CopyKind::placeholder)
        copy->objectFlags |= isPlaceholder;
    return copy->thisID();
}

}  // namespace

ObjectID GameObject::copy(const Location& loc) {
    return makeCopy(this, loc, CopyKind::whole, 0);
}
ObjectID GameObject::copyCount(const Location& loc, int16_t count) {
    return makeCopy(this, loc, CopyKind::count, count);
}
ObjectID GameObject::copyAsPlaceholder(const Location& loc) {
    return makeCopy(this, loc, CopyKind::placeholder, 0);
}

// A pile member changes its kind by leaving the pile and being dropped back
// into its holder, where it finds the cell of its new kind.
void GameObject::setProtoNum(int16_t n) {
    if (isActor(this)) {
        protoNum = n;
        return;
    }
    const ObjectID old = parentID;
    const bool wasPiled = leavePile();
    protoNum = n;
    if (wasPiled) {
        ObjectID enactor = possessor();
        if (enactor == Nothing) {
            GameObject* centre = getCenterActor();
            enactor = centre ? centre->thisID() : Nothing;
        }
        unlinkFromParent();
        location = {0, 0, 0};
        linkIntoParent(ImportantLimbo);
        updateAfterMove(old);
        ProtoObj* p = proto();
        if (!p || !p->dropOn(thisID(), enactor, old, 1))
            deleteObjectRecursive();
    }
    if (!isWorld(old))
        updateContainerViews(old);
}

void GameObject::evalEnchantments() {
    if (isActor(this))
        evalActorEnchantments(this);
    else if (isObject(this))
        evalObjectEnchantments(this);
}

int32_t GameObject::totalContainedMass() const {
    int32_t total = 0;
    for (ObjectID id = childID; id != Nothing;) {
        GameObject* c = objectAddress(id);
        id = c->siblingID;
        ProtoObj* p = c->proto();
        if (!p || !(p->containmentSet() & isTangible))
            continue;
        total += p->mass * itemCount(c) + c->totalContainedMass();
    }
    return total;
}

int32_t GameObject::totalContainedBulk() const {
    int32_t total = 0;
    for (ObjectID id = childID; id != Nothing;) {
        GameObject* c = objectAddress(id);
        id = c->siblingID;
        ProtoObj* p = c->proto();
        if (p && (p->containmentSet() & isTangible))
            total += p->bulk * itemCount(c);
    }
    return total;
}

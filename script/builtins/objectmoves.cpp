// The object built-ins that move and copy the receiver and that count and
// use up what it holds.
#include "actors/record/actor.h"
#include "core/errors/errors.h"
#include "objects/neighbours/screens.h"
#include "objects/prototypes/protos.h"
#include "objects/searches/iterators.h"
#include "script/builtinargs.h"
#include "script/builtins/objectbuiltins.h"

#undef VERIFY_MODULE
#define VERIFY_MODULE "vaskfunc"

namespace {

// The steps of the eight directions for a distance of 3.
constexpr TilePoint kDirectionSteps[8] = {{2, 2, 0},   {0, 3, 0},  {-2, 2, 0}, {-3, 0, 0},
                                          {-2, -2, 0}, {0, -3, 0}, {2, -2, 0}, {3, 0, 0}};

constexpr Location kZeroLocation{{0, 0, 0}, Nothing};

// A holder that a script moves an object into: it must exist, and be neither
// the object nor held by it, or the chains would close into a ring.
ObjectID destination(const GameObject* moved, int16_t holder) {
    const auto id = static_cast<ObjectID>(holder);
    const GameObject* to = builtinObject(id);
    VERIFY_TEXT(id != Nothing && to != moved && !moved->isContaining(to),
                "destination != obj && !obj->isContaining( destination )");
    return id;
}

void setFacingWhenGiven(GameObject* self, int argIndex, int16_t facing) {
    if (builtinArgCount() > argIndex) {
        if (Actor* actor = asActor(self))
            actor->currentFacing = static_cast<uint8_t>(facing & 7);
    }
}

// The objects (not actors) of object prototype `protoNum` inside the holder
// at any depth, in the order of the walk.
template <class Visit>
void forEachContentOfProto(GameObject* holder, int16_t protoNum, Visit visit) {
    RecursiveContainerIterator it(holder);
    GameObject* obj = nullptr;
    for (ObjectID id = it.first(&obj); id != Nothing; id = it.next(&obj)) {
        if (isObject(id) && obj->getProtoNum() == protoNum && obj->proto() != nullptr) {
            if (!visit(obj))
                return;
        }
    }
}

void deleteContent(GameObject* obj) {
    const ObjectID parent = obj->IDParent();
    obj->deleteObject();
    updateContainerViews(parent);
}

// Copies the contents of `from`, at any depth, into `to` at the same places.
bool copyContents(GameObject* from, ObjectID to) {
    for (ObjectID id = from->childID; id != Nothing;) {
        GameObject* content = GameObject::objectAddress(id);
        const ObjectID copy = content->copy({content->location, to});
        if (copy == Nothing || !copyContents(content, copy))
            return false;
        id = content->siblingID;
    }
    return true;
}

}  // namespace

int16_t scriptObjMove(int16_t* args) {
    GameObject* self = builtinSelf();
    self->moveWithinParent({args[0], args[1], args[2]});
    setFacingWhenGiven(self, 3, args[3]);
    return 0;
}

int16_t scriptObjMoveRelative(int16_t* args) {
    GameObject* self = builtinSelf();
    const GameObject* near = builtinObject(static_cast<ObjectID>(args[0]));
    const TilePoint& step = kDirectionSteps[args[1] & 7];
    const auto along = [&](int16_t c) { return static_cast<int16_t>(c * args[2] / 3); };
    const Location to{{static_cast<int16_t>(near->location.u + along(step.u)),
                       static_cast<int16_t>(near->location.v + along(step.v)),
                       static_cast<int16_t>(near->location.z + along(step.z))},
                      destination(self, static_cast<int16_t>(near->IDParent()))};
    self->move(to);
    setFacingWhenGiven(self, 3, args[3]);
    return 0;
}

int16_t scriptObjTransfer(int16_t* args) {
    GameObject* self = builtinSelf();
    const ObjectID holder = destination(self, args[0]);
    GameObject* target = GameObject::objectAddress(holder);
    ProtoObj* proto = target->proto();
    if (isActor(holder) ||
        (isObject(holder) && proto != nullptr && (proto->containmentSet() & isContainer))) {
        TilePoint cell;
        if (GameObject::placeInContainer(holder, self, cell, false, nullptr)) {
            self->move({cell, holder});
            const uint16_t set = target->containmentSet();
            if ((set & (isIntangible | isContainer)) == (isIntangible | isContainer))
                updateContainerViews(holder);
        }
    } else {
        self->move({{args[1], args[2], args[3]}, holder});
    }
    setFacingWhenGiven(self, 4, args[4]);
    return 0;
}

int16_t scriptObjMoveRandom(int16_t* args) {
    const int16_t u = args[0], v = args[1], r = args[3];
    builtinSelf()->moveRandom({static_cast<int16_t>(u - r), static_cast<int16_t>(v - r), 0},
                              {static_cast<int16_t>(u + r), static_cast<int16_t>(v + r), 100});
    return 0;
}

int16_t scriptObjCopy(int16_t*) {
    return static_cast<int16_t>(builtinSelf()->copy(kZeroLocation));
}

int16_t scriptObjCopyWithContents(int16_t* args) {
    GameObject* self = builtinSelf();
    // The copy is new: no holder can close a ring with it, the original and
    // what it holds included.
    const auto holder = static_cast<ObjectID>(args[0]);
    if (holder != Nothing)
        builtinObject(holder);
    const ObjectID copyID = self->copy(kZeroLocation);
    if (copyID == Nothing)
        return 0;
    GameObject* copy = GameObject::objectAddress(copyID);
    if (!copyContents(self, copyID)) {
        copy->deleteObjectRecursive();
        return 0;
    }
    if (holder != Nothing) {
        TilePoint cell;
        if (GameObject::placeInContainer(holder, copy, cell, false, nullptr))
            copy->move({cell, holder});
    }
    return static_cast<int16_t>(copyID);
}

int16_t scriptObjConsumeContents(int16_t* args) {
    GameObject* self = builtinSelf();
    const int16_t protoNum = args[0];
    int32_t need = args[1];
    int32_t held = 0;
    forEachContentOfProto(self, protoNum, [&](GameObject* obj) {
        held += itemCount(obj);
        return held < need;
    });
    if (held < need)
        return 0;
    // The walk stands on the item in hand, so it is deleted only once the
    // walk has moved past it.
    GameObject* inHand = nullptr;
    forEachContentOfProto(self, protoNum, [&](GameObject* obj) {
        if (need <= 0)
            return false;
        if (isMergeableObject(obj) && obj->massCount > need) {
            obj->massCount = static_cast<int16_t>(obj->massCount - need);
            updateContainerViews(obj->IDParent());
            need = 0;
            return false;
        }
        if (inHand != nullptr)
            deleteContent(inHand);
        inHand = obj;
        need -= itemCount(obj);
        return need > 0;
    });
    if (inHand != nullptr)
        deleteContent(inHand);
    return 1;
}

int16_t scriptObjCountContents(int16_t* args) {
    int32_t count = 0;
    forEachContentOfProto(builtinSelf(), args[0], [&](GameObject* obj) {
        count += itemCount(obj);
        return true;
    });
    return static_cast<int16_t>(count);
}

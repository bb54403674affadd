// The global built-ins that make, delete, find and measure objects and
// actors.
#include <cstring>

#include "actors/party/player.h"
#include "actors/record/actor.h"
#include "core/errors/errors.h"
#include "core/random.h"
#include "core/resources/resfile.h"
#include "objects/neighbours/screens.h"
#include "objects/prototypes/protos.h"
#include "objects/store/objectstate.h"
#include "objects/store/references.h"
#include "script/builtinargs.h"
#include "script/builtins/globalbuiltins.h"

#undef VERIFY_MODULE
#define VERIFY_MODULE "vaskfunc"

namespace {

// The four-character id of an actor appearance, spelled by the first four
// characters of a script string; a shorter text is padded with zeros.
uint32_t appearanceID(int16_t strNum) {
    const char* name = builtinString(strNum);
    VERIFY_TEXT(name != nullptr, "actorAppearanceName");
    // The array starts as zeros and at most four characters are copied, without a terminator: "ab"
    // gives 'a', 'b', 0, 0, and "abcdef" gives "abcd".
    char id[4] = {};
    std::memcpy(id, name, std::min<size_t>(std::strlen(name), 4));
    return MAKE_ID(id[0], id[1], id[2], id[3]);
}

}  // namespace

// Answers the id itself rather than 1, so the result serves both as a test and as the actor's id;
// 0 means no actor.
int16_t scriptIsActorID(int16_t* args) {
    return isActor(static_cast<ObjectID>(args[0])) ? args[0] : int16_t(0);
}

// Makes an object from a prototype number, a name index and a script class, and answers its id, or
// 0 when no record can be had.
int16_t scriptMakeObject(int16_t* args) {
    VERIFY_TEXT(args[0] >= 0 && args[0] < objectProtoCount, "args[ 0 ] < objectProtoCount");
    // The class is checked before a record is taken, so a bad one leaves no half-made object
    // behind.
    const uint16_t script = builtinScriptClass(args[2]);
    GameObject* obj = GameObject::newObject();
    if (obj == nullptr)
        return 0;
    obj->setProtoNum(args[0]);
    obj->nameIndex = static_cast<uint16_t>(args[1]);
    obj->script = script;
    // Tested only after the prototype is set, so that the answer is for the finished record. A
    // mergeable object starts as a pile of one.
    if (isMergeableObject(obj))
        obj->massCount = 1;
    return static_cast<int16_t>(obj->thisID());
}

// The limbo records and the worlds are no objects to delete.
int16_t scriptDeleteObject(int16_t* args) {
    const auto id = static_cast<ObjectID>(args[0]);
    // This check has to come before the lookup, whose result is used without a null test.
    VERIFY_TEXT(isThingRecord(id), "obj");
    GameObject* obj = GameObject::objectAddress(id);
    // The parent is read while the record is still intact: the deletion takes the object and its
    // contents away, and the views of the parent are refreshed after that.
    const ObjectID parent = obj->IDParent();
    obj->deleteObjectRecursive();
    updateContainerViews(parent);
    return 0;
}

// A prototype number from a script must name an actor prototype, as the
// object built-ins' numbers must name theirs: the actor counts are kept by
// prototype.
int16_t scriptMakeActor(int16_t* args) {
    VERIFY_TEXT(args[0] >= 0, "args[ 0 ] >= 0");
    VERIFY_TEXT(args[0] < actorProtoCount, "args[ 0 ] < actorProtoCount");
    // The class and the appearance are both resolved before newActor runs, so a bad argument fails
    // before an actor exists.
    const uint16_t script = builtinScriptClass(args[2]);
    const uint32_t appearance = appearanceID(args[3]);
    Actor* a = newActor(args[0], static_cast<uint16_t>(args[1]), script, appearance,
                        static_cast<uint8_t>(args[4]), static_cast<uint8_t>(args[5]),
                        static_cast<uint8_t>(args[6]));
    return a != nullptr ? static_cast<int16_t>(a->thisID()) : int16_t(0);
}

int16_t scriptGetCenterActor(int16_t*) {
    return static_cast<int16_t>(getCenterActorID());
}

// The holder comes first and the content second; swapping them asks the opposite question.
int16_t scriptIsInside(int16_t* args) {
    const GameObject* holder = builtinObject(static_cast<ObjectID>(args[0]));
    const GameObject* content = builtinObject(static_cast<ObjectID>(args[1]));
    return holder->isContaining(content) ? 1 : 0;
}

// World ids follow one another from WorldBaseID, so argument 3 answers WorldBaseID + 3. Only 0 to
// 7 are accepted.
int16_t scriptGetWorldID(int16_t* args) {
    VERIFY_TEXT(args[0] >= 0, "args[ 0 ] >= 0");
    VERIFY_TEXT(args[0] < 8, "args[ 0 ] < 8");
    return static_cast<int16_t>(WorldBaseID + args[0]);
}

// Picks at random among the arguments that name living actors. It goes by the real argument count,
// so it must see the words the script pushed and not a copy padded with zeros.
int16_t scriptPickLivingActor(int16_t* args) {
    const int count = builtinArgCount();
    auto living = [&](int i) {
        const Actor* a = actorAddress(static_cast<ObjectID>(args[i]));
        return a != nullptr && !a->isDead();
    };
    int found = 0;
    for (int i = 0; i < count; ++i)
        found += living(i) ? 1 : 0;
    // Leaves before the remainder below would divide by zero.
    if (found == 0)
        return 0;
    // The pick counts living actors, not arguments. With one dead and two living actors and a pick
    // of 1, the dead one is passed over, the first living one lowers the pick to 0 and the second
    // is answered.
    int pick = qzv2::rand() % found;
    for (int i = 0; i < count; ++i) {
        // The order of the test matters: pick goes down only for a living actor.
        if (living(i) && pick-- == 0)
            return args[i];
    }
    return 0;
}

int16_t scriptCountActorsOfProto(int16_t* args) {
    VERIFY_TEXT(args[0] >= 0, "args[ 0 ] >= 0");
    VERIFY_TEXT(args[0] < actorProtoCount, "args[ 0 ] < actorProtoCount");
    return getActorCount(args[0]);
}

int16_t scriptGetObjectProtoField(int16_t* args) {
    VERIFY_TEXT(args[0] >= 0, "args[ 0 ] >= 0");
    VERIFY_TEXT(args[0] < objectProtoCount, "args[ 0 ] < objectProtoCount");
    return static_cast<int16_t>(objectProto(args[0])->scriptValue);
}

// Estimates the distance without a square root, as the longer side plus half the shorter: sides of
// 60 and 20 give 70, where the true distance is about 63. Height is left out, and the records' own
// locations are compared as they stand.
int16_t scriptGetDistance(int16_t* args) {
    VERIFY_TEXT(isObjectOrActor(ObjectID(args[0])) && isObjectOrActor(ObjectID(args[1])),
                "( isObject( args[ 0 ] ) || isActor( args[ 0 ] ) ) && ( isObject( args[ 1 ] ) || "
                "isActor( args[ 1 ] ) )");
    const TilePoint a = GameObject::objectAddress(static_cast<ObjectID>(args[0]))->location;
    const TilePoint b = GameObject::objectAddress(static_cast<ObjectID>(args[1]))->location;
    const auto du = static_cast<int16_t>(std::abs(static_cast<int16_t>(a.u - b.u)));
    const auto dv = static_cast<int16_t>(std::abs(static_cast<int16_t>(a.v - b.v)));
    return static_cast<int16_t>(dv < du ? dv / 2 + du : dv + du / 2);
}

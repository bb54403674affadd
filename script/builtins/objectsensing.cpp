// The object built-ins of the receiver's timers and sensors, and its checks
// of what it senses now.
#include "core/errors/errors.h"
#include "script/builtinargs.h"
#include "script/builtins/objectbuiltins.h"

#undef VERIFY_MODULE
#define VERIFY_MODULE "vaskfunc"

namespace {

// An id that must name an actor, or an object or actor; `check` is the text
// of the failed check.
ObjectID actorArg(int16_t id, const char* check) {
    // The caller passes the text because each built-in has the id at its own argument index, which
    // the failed check should name.
    VERIFY_TEXT(isActor(static_cast<ObjectID>(id)), check);
    return static_cast<ObjectID>(id);
}

ObjectID objectOrActorArg(int16_t id, const char* check) {
    const auto obj = static_cast<ObjectID>(id);
    VERIFY_TEXT(isObject(obj) || isActor(obj), check);
    return obj;
}

// A check that found something tells the script who sensed what in thread
// variables 2 and 3.
int16_t sensed(bool found, ObjectID what) {
    // A check that found nothing leaves both thread variables as they were, so a script may read
    // them only after an answer of 1.
    if (!found)
        return 0;
    currentThread->threadVars[2] = static_cast<int16_t>(builtinSelf()->thisID());
    currentThread->threadVars[3] = static_cast<int16_t>(what);
    return 1;
}

}  // namespace

int16_t scriptObjAddTimer(int16_t* args) {
    return builtinSelf()->addTimer(args[0], args[1]);
}

int16_t scriptObjAddStdTimer(int16_t* args) {
    // Only the one argument goes on; the second that scriptObjAddTimer passes has no counterpart
    // here.
    return builtinSelf()->addShortTimer(args[0]);
}

int16_t scriptObjRemoveTimer(int16_t* args) {
    // Whatever the removal did, the script gets 0, so it cannot learn from the answer whether
    // there was such a timer.
    builtinSelf()->removeTimer(args[0]);
    return 0;
}

int16_t scriptObjRemoveAllTimers(int16_t*) {
    builtinSelf()->removeAllTimers();
    return 0;
}

int16_t scriptObjAddProtagonistSensor(int16_t* args) {
    return builtinSelf()->addProtagonistSensor(args[0], args[1]);
}

int16_t scriptObjAddSpecificActorSensor(int16_t* args) {
    // The id is checked while the arguments are worked out, before addSpecificActorSensor is
    // entered.
    return builtinSelf()->addSpecificActorSensor(args[0], args[1],
                                                 actorArg(args[2], "isActor( args[ 2 ] )"));
}

int16_t scriptObjAddSpecificObjectSensor(int16_t* args) {
    // Takes an actor's id as well as an object's, unlike the actor sensor above, which refuses
    // plain objects.
    return builtinSelf()->addSpecificObjectSensor(
        args[0], args[1],
        objectOrActorArg(args[2], "isObject( args[ 2 ] ) || isActor( args[ 2 ] )"));
}

int16_t scriptObjAddActorPropertySensor(int16_t* args) {
    // The third argument goes on unchecked here, since it gives a property and not an id.
    return builtinSelf()->addActorPropertySensor(args[0], args[1], args[2]);
}

int16_t scriptObjAddObjectPropertySensor(int16_t* args) {
    return builtinSelf()->addObjectPropertySensor(args[0], args[1], args[2]);
}

int16_t scriptObjAddEventSensor(int16_t* args) {
    return builtinSelf()->addEventSensor(args[0], args[1], args[2]);
}

int16_t scriptObjRemoveSensor(int16_t* args) {
    builtinSelf()->removeSensor(args[0]);
    return 0;
}

int16_t scriptObjRemoveAllSensors(int16_t*) {
    builtinSelf()->removeAllSensors();
    return 0;
}

int16_t scriptObjCanSenseProtagonist(int16_t* args) {
    ObjectID what = Nothing;
    // The check fills `what`, so it needs a statement of its own before sensed. Nested in the
    // argument list of sensed, it could run after `what` had been copied, and the script would be
    // told Nothing.
    const bool found = builtinSelf()->canSenseProtagonist(what, args[0]);
    return sensed(found, what);
}

int16_t scriptObjCanSenseSpecificActor(int16_t* args) {
    ObjectID what = Nothing;
    // The id is the second argument here but the third in scriptObjAddSpecificActorSensor, hence
    // the other check text.
    const ObjectID actor = actorArg(args[1], "isActor( args[ 1 ] )");
    const bool found = builtinSelf()->canSenseSpecificActor(what, args[0], actor);
    return sensed(found, what);
}

int16_t scriptObjCanSenseSpecificObject(int16_t* args) {
    ObjectID what = Nothing;
    // Runs before the sensing call, so an id that names neither kind does not reach
    // canSenseSpecificObject.
    const ObjectID obj = objectOrActorArg(args[1], "isObject( args[ 1 ] ) || isActor( args[ 1 ] )");
    const bool found = builtinSelf()->canSenseSpecificObject(what, args[0], obj);
    return sensed(found, what);
}

int16_t scriptObjCanSenseActorProperty(int16_t* args) {
    ObjectID what = Nothing;
    // The answer in `what` is the actor that was found, which the script could not know beforehand
    // as it names only a property.
    const bool found = builtinSelf()->canSenseActorProperty(what, args[0], args[1]);
    return sensed(found, what);
}

int16_t scriptObjCanSenseObjectProperty(int16_t* args) {
    ObjectID what = Nothing;
    const bool found = builtinSelf()->canSenseObjectProperty(what, args[0], args[1]);
    return sensed(found, what);
}

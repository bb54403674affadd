// The object's side of its timers and sensors: attaching them (one of an id
// replaces the other), removing them, the one-off sensing tests, and the
// script events that timers and sensors raise.
#include "core/errors/errors.h"
#include "objects/neighbours/script.h"
#include "objects/updates/sensors.h"
#include "objects/updates/timers.h"

// Failed checks here name the module of the game objects.
#undef VERIFY_MODULE
#define VERIFY_MODULE "objects"

namespace {

// The numbers by which runObjectMethod picks the owner's script method: one each for a timer that
// ran out, a sensed object and a sensed event.
constexpr int16_t kTimerEvent = 42;
constexpr int16_t kSensedObjectEvent = 43;
constexpr int16_t kSensedEventEvent = 44;

// The part of the arguments that the three events share: words 0 and 2 both hold the owner's id.
// Each caller adds its own words, with the timer's or sensor's id in word 9 every time.
ScriptArgs eventArgs(ObjectID self) {
    ScriptArgs args;
    args.word[0] = static_cast<int16_t>(self);
    args.word[2] = static_cast<int16_t>(self);
    return args;
}

}  // namespace

// serveExpiredTimers has restarted the countdown and noted the next timer before this runs, so the
// script may remove or replace this very timer.
void GameObject::timerTick(int16_t timerId) {
    ScriptArgs args = eventArgs(thisID());
    args.word[9] = timerId;
    runObjectMethod(thisID(), kTimerEvent, args);
}

void GameObject::senseObject(int16_t sensorId, ObjectID sensed) {
    ScriptArgs args = eventArgs(thisID());
    args.word[3] = static_cast<int16_t>(sensed);
    args.word[9] = sensorId;
    runObjectMethod(thisID(), kSensedObjectEvent, args);
}

void GameObject::senseEvent(int16_t sensorId, int16_t eventType, ObjectID directObject,
                            ObjectID indirectObject) {
    ScriptArgs args = eventArgs(thisID());
    args.word[3] = static_cast<int16_t>(directObject);
    args.word[4] = static_cast<int16_t>(indirectObject);
    args.word[9] = sensorId;
    args.word[10] = eventType;
    runObjectMethod(thisID(), kSensedEventEvent, args);
}

// The new timer is taken before the old one of the same id is given up. With all 128 timers in use
// even a replacement fails, and the old timer keeps running.
bool GameObject::addTimer(int16_t id, int16_t interval) {
    Timer* timer = newTimer();
    if (!timer)
        return false;
    timer->owner = thisID();
    timer->id = id;
    timer->interval = interval;
    timer->countdown.start(static_cast<uint16_t>(interval));
    TimerList* list = findTimerList(this);
    if (!list)
        list = newTimerList(thisID());
    if (!list) {
        // The timer is on no owner's list yet, so this only gives its record back to the pool.
        deleteTimer(timer);
        return false;
    }
    VERIFY_TEXT(list->getObject() == this, "timerList->getObject() == this");
    // The new timer is linked after this search, not before it, or the search could find the new
    // timer by its own id and delete it.
    for (Timer* old = list->first(); old; old = TimerList::next(old)) {
        VERIFY_TEXT(old->getObject() == this, "timerInList->getObject() == this");
        if (old->id == id) {
            deleteTimer(old);
            // The walk must stop here, since the deleted timer's links no longer lead to the rest
            // of the list.
            break;
        }
    }
    list->timers.addTail(&timer->ownerLink);
    return true;
}

bool GameObject::removeTimer(int16_t id) {
    TimerList* list = findTimerList(this);
    if (!list)
        return false;
    for (Timer* timer = list->first(); timer; timer = TimerList::next(timer)) {
        if (timer->id == id) {
            deleteTimer(timer);
            // A list goes with its last timer, which frees one of the 64 list records for another
            // owner.
            if (!list->first())
                deleteTimerList(list);
            return true;
        }
    }
    return false;
}

void GameObject::removeAllTimers() {
    TimerList* list = findTimerList(this);
    if (!list)
        return;
    // deleteTimerList frees only the list's own record, so the timers have to go first. Each
    // deletion unlinks the head, which brings the loop to its end.
    while (Timer* timer = list->first())
        deleteTimer(timer);
    deleteTimerList(list);
}

// The list owns the sensor only when this returns true; on false it is still the caller's to
// delete. The sensor must not be on the list already, or it would be deleted as its own
// predecessor.
bool GameObject::addSensor(Sensor* sensor) {
    SensorList* list = getSensorList(this);
    if (!list)
        list = new SensorList(thisID());
    if (!list)
        return false;
    VERIFY_TEXT(list->getObject() == this, "sensorList->getObject() == this");
    for (Sensor* old = list->first(); old; old = SensorList::next(old)) {
        VERIFY_TEXT(old->getObject() == this, "sensorInList->getObject() == this");
        if (old->id == sensor->id) {
            delete old;
            break;
        }
    }
    list->sensors.addTail(&sensor->link);
    return true;
}

namespace {

// Takes over a freshly made sensor, which is null when the pool is empty. As in addTimer, a
// replacement needs a free record while the old sensor still holds its own.
bool attach(GameObject* obj, Sensor* sensor) {
    if (!sensor)
        return false;
    if (obj->addSensor(sensor))
        return true;
    delete sensor;
    return false;
}

}  // namespace

bool GameObject::addProtagonistSensor(int16_t id, int16_t range) {
    return attach(this, new Sensor(this, id, range, Sensor::protagonist));
}
bool GameObject::addSpecificObjectSensor(int16_t id, int16_t range, ObjectID obj) {
    return attach(this,
                  new Sensor(this, id, range, Sensor::specificObject, static_cast<int16_t>(obj)));
}
bool GameObject::addObjectPropertySensor(int16_t id, int16_t range, int16_t property) {
    return attach(this, new Sensor(this, id, range, Sensor::objectProperty, property));
}
bool GameObject::addSpecificActorSensor(int16_t id, int16_t range, ObjectID actor) {
    return attach(this,
                  new Sensor(this, id, range, Sensor::specificActor, static_cast<int16_t>(actor)));
}
bool GameObject::addActorPropertySensor(int16_t id, int16_t range, int16_t property) {
    return attach(this, new Sensor(this, id, range, Sensor::actorProperty, property));
}
bool GameObject::addEventSensor(int16_t id, int16_t range, int16_t eventType) {
    return attach(this, new Sensor(this, id, range, Sensor::event, eventType));
}

void removeSensorsSeeking(ObjectID gone) {
    SensorWalk walk;
    while (Sensor* sensor = walk.next()) {
        // The datum is an object id only for these two types. A property sensor with datum 300
        // must stay when object 300 goes.
        const bool seeks =
            sensor->type == Sensor::specificObject || sensor->type == Sensor::specificActor;
        // removeSensor may delete the sensor and its whole list. The walk has already stepped past
        // this sensor, and SensorWalk::forget moves it on if the one it would take next is
        // deleted.
        if (seeks && ObjectID(sensor->datum) == gone)
            sensor->getObject()->removeSensor(sensor->id);
    }
}

bool GameObject::removeSensor(int16_t id) {
    SensorList* list = getSensorList(this);
    if (!list)
        return false;
    for (Sensor* sensor = list->first(); sensor; sensor = SensorList::next(sensor)) {
        if (sensor->id == id) {
            delete sensor;
            if (!list->first())
                delete list;
            return true;
        }
    }
    return false;
}

// The list's destructor deletes the sensors; without a list the pointer is null and delete does
// nothing.
void GameObject::removeAllSensors() {
    delete getSensorList(this);
}

namespace {

// The sensor lives on the stack, so the test works even with the pool used up. It has no holder
// around it, so checkCtr must not be called on it.
bool senseOnce(GameObject* obj, ObjectID& sensed, int16_t range, Sensor::Type type, int16_t datum) {
    const Sensor sensor(obj, 0, range, type, datum);
    return sensor.check(sensed, senseFlagsOf(obj));
}

}  // namespace

bool GameObject::canSenseProtagonist(ObjectID& sensed, int16_t range) {
    return senseOnce(this, sensed, range, Sensor::protagonist, 0);
}
bool GameObject::canSenseSpecificActor(ObjectID& sensed, int16_t range, ObjectID actor) {
    return senseOnce(this, sensed, range, Sensor::specificActor, static_cast<int16_t>(actor));
}
bool GameObject::canSenseSpecificObject(ObjectID& sensed, int16_t range, ObjectID obj) {
    return senseOnce(this, sensed, range, Sensor::specificObject, static_cast<int16_t>(obj));
}
bool GameObject::canSenseActorProperty(ObjectID& sensed, int16_t range, int16_t property) {
    return senseOnce(this, sensed, range, Sensor::actorProperty, property);
}
bool GameObject::canSenseObjectProperty(ObjectID& sensed, int16_t range, int16_t property) {
    return senseOnce(this, sensed, range, Sensor::objectProperty, property);
}

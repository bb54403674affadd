// What sensors sense: the check of each sensor type, the periodic checks of
// every world step, and the delivery of events to the event sensors.
#include "actors/senses/sensorchecks.h"

#include "core/errors/errors.h"
#include "objects/neighbours/actors.h"
#include "objects/searches/iterators.h"
#include "objects/searches/property.h"
#include "objects/searches/sight.h"
#include "objects/store/references.h"
#include "objects/updates/sensors.h"
#include "world/view/roofs.h"

// Failed checks here name the module of the sensors.
#undef VERIFY_MODULE
#define VERIFY_MODULE "sensor"

namespace {

constexpr int16_t kDefaultSearchRadius = 1024;

// Whether a candidate that is an actor hides from the owner. The centre
// actor sees the player actors that hide; the protagonist check lets it see
// them all by passing `centreSeesAll`.
bool hiddenFrom(GameObject* owner, GameObject* candidate, uint32_t senseFlags, bool centreSeesAll) {
    if (!isActor(candidate) || !(actorEffectFlags(candidate) & effectMask(effectInvisible)) ||
        (senseFlags & effectMask(effectSeesHidden)))
        return false;
    if (!isActor(owner) || owner != getCenterActor())
        return true;
    return !centreSeesAll && !actsForPlayer(candidate);
}

bool inReach(const Sensor& sensor, GameObject* owner, GameObject* candidate) {
    return sensor.range == 0 || owner->inRange(candidate->getLocation(), sensor.range);
}

// Objects sense without sight; actors need the same roof and a clear line.
bool inSight(GameObject* owner, GameObject* candidate) {
    return !isActor(owner) ||
           (underSameRoof(owner, candidate) && lineOfSight(owner, candidate, kSightTransparent));
}

// The tests that every candidate passes: visibility, reach, then sight.
bool senses(const Sensor& sensor, GameObject* owner, GameObject* candidate, uint32_t senseFlags,
            bool centreSeesAll = false) {
    return !hiddenFrom(owner, candidate, senseFlags, centreSeesAll) &&
           inReach(sensor, owner, candidate) && inSight(owner, candidate);
}

// A property of the table, or null for a number outside it: such a property
// holds for nothing.
bool holds(const ObjectProperty* property, GameObject* obj) {
    return property && (*property)(obj);
}

bool checkProtagonist(const Sensor& sensor, GameObject* owner, ObjectID& sensed,
                      uint32_t senseFlags) {
    for (int16_t i = 0; i < playerActors; i++) {
        const ObjectID id = getPlayerActorID(i);
        VERIFY_TEXT(isActor(id), "isActor( protag )");
        GameObject* protag = GameObject::objectAddress(id);
        if (actorVitality(protag) > 0 && senses(sensor, owner, protag, senseFlags, true)) {
            sensed = id;
            return true;
        }
    }
    return false;
}

bool isSought(const Sensor& sensor, GameObject* obj) {
    switch (sensor.type) {
        case Sensor::objectProperty:
            return holds(objectProperty(sensor.datum), obj);
        case Sensor::actorProperty:
            return isActor(obj) && holds(actorProperty(sensor.datum), obj);
        default:
            return false;
    }
}

// The first object of the owner's world within the search radius, in the
// iterator's order, that the sensor seeks and senses.
bool searchObjects(const Sensor& sensor, GameObject* owner, ObjectID& sensed, uint32_t senseFlags) {
    // The iterator refuses an owner in no world.
    GameWorld* searchWorld = owner->world();
    const int16_t radius = sensor.range != 0 ? sensor.range : kDefaultSearchRadius;
    CircularObjectIterator it(searchWorld, owner->getLocation(), radius);
    GameObject* obj;
    for (ObjectID id = it.first(&obj); id != Nothing; id = it.next(&obj)) {
        if (!hiddenFrom(owner, obj, senseFlags, false) && inReach(sensor, owner, obj) &&
            isSought(sensor, obj) && inSight(owner, obj)) {
            sensed = id;
            return true;
        }
    }
    return false;
}

bool checkSpecific(const Sensor& sensor, GameObject* owner, ObjectID& sensed, uint32_t senseFlags) {
    const auto sought = static_cast<ObjectID>(sensor.datum);
    if (sensor.type == Sensor::specificActor) {
        VERIFY_TEXT(isActor(sought), "isActor( soughtActor )");
    } else {
        VERIFY_TEXT(sought != Nothing, "soughtObjID != Nothing");
        VERIFY_TEXT(isObjectOrActor(sought), "isObject( soughtObjID ) || isActor( soughtObjID )");
    }
    if (!senses(sensor, owner, GameObject::objectAddress(sought), senseFlags))
        return false;
    sensed = sought;
    return true;
}

bool evaluateEvent(const Sensor& sensor, const GameEvent& ev) {
    if (sensor.type != Sensor::event || ev.type != sensor.datum)
        return false;
    GameObject* owner = sensor.getObject();
    return owner->world() == ev.directObject->world() && inReach(sensor, owner, ev.directObject) &&
           inSight(owner, ev.directObject);
}

}  // namespace

bool runSensorCheck(const Sensor& sensor, ObjectID& sensed, uint32_t senseFlags) {
    if (senseFlags & effectMask(effectBlind))
        return false;
    GameObject* owner = sensor.getObject();
    switch (sensor.type) {
        case Sensor::protagonist:
            return checkProtagonist(sensor, owner, sensed, senseFlags);
        case Sensor::specificObject:
        case Sensor::specificActor:
            return checkSpecific(sensor, owner, sensed, senseFlags);
        case Sensor::objectProperty:
        case Sensor::actorProperty:
            return searchObjects(sensor, owner, sensed, senseFlags);
        case Sensor::event:
            return false;
    }
    return false;
}

void checkSensors(SenseAction action) {
    SensorWalk walk;
    while (Sensor* sensor = walk.next()) {
        int16_t& checkCtr = sensor->checkCtr();
        if (--checkCtr > 0)
            continue;
        VERIFY_TEXT(checkCtr == 0, "sensorHolder->checkCtr == 0");
        // Counted anew before the owner hears of it: its script may delete
        // the sensor.
        checkCtr = kSensorCheckInterval;
        GameObject* owner = sensor->getObject();
        ObjectID sensed = Nothing;
        if (!sensor->check(sensed, senseFlagsOf(owner)))
            continue;
        VERIFY_TEXT(sensed != Nothing, "info.sensedObject != NULL");
        VERIFY_TEXT(isObjectOrActor(sensed),
                    "isObject( info.sensedObject ) || isActor( info.sensedObject )");
        action(owner, sensor->id, sensed);
    }
}

void checkSensors() {
    checkSensors([](GameObject* owner, int16_t sensorId, ObjectID sensed) {
        owner->senseObject(sensorId, sensed);
    });
}

void broadcastEventToSensors(const GameEvent& ev, SenseEventAction action) {
    VERIFY_TEXT(ev.directObject != nullptr, "ev.directObject != NULL");
    VERIFY_TEXT(isObject(ev.directObject) || isActor(ev.directObject),
                "isObject( ev.directObject ) || isActor( ev.directObject )");
    SensorWalk walk;
    while (Sensor* sensor = walk.next())
        if (evaluateEvent(*sensor, ev))
            action(sensor->getObject(), sensor->id, ev);
}

void broadcastEventToSensors(const GameEvent& ev) {
    broadcastEventToSensors(ev, [](GameObject* owner, int16_t sensorId, const GameEvent& event) {
        owner->senseEvent(sensorId, event.type, event.directObject->thisID(),
                          event.indirectObject ? event.indirectObject->thisID() : Nothing);
    });
}

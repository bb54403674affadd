// The sensors an object owns: the part that every sensor type shares (owner,
// id, range) with the one datum of its type, the object's list of them, and
// the two fixed pools they come from. What a sensor checks, the periodic
// checks and the saved chunk belong to the actors; an object only attaches,
// replaces and removes its sensors and runs one-off checks.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/memory/lists.h"
#include "objects/store/objects.h"

class Sensor {
public:
    enum Type : int16_t {
        protagonist,
        specificObject,
        objectProperty,
        specificActor,
        actorProperty,
        event,
    };

    Sensor(GameObject* owner, int16_t id, int16_t range, Type type, int16_t datum = 0);
    Sensor(const Sensor&) = delete;
    Sensor& operator=(const Sensor&) = delete;
    ~Sensor();

    // A sensor made with new takes a holder from the pool of 128, which
    // appends it to the list of all sensors and counts five world steps to
    // its first check; null when the pool is empty. One built on the stack
    // belongs to no list and is checked once by its maker.
    static void* operator new(std::size_t size) noexcept;
    static void operator delete(void* block);

    // One check with the given sense flags; the sensed object goes to `sensed`.
    bool check(ObjectID& sensed, uint32_t senseFlags) const;
    GameObject* getObject() const { return GameObject::objectAddress(owner); }
    static Sensor* fromLink(ListNode* node);
    // The world steps left to the next check of a sensor made with new.
    int16_t& checkCtr();

    // On the owner's list while attached.
    ListNode link{nullptr, nullptr};
    ObjectID owner;
    int16_t id;
    int16_t range;
    Type type;
    // The sought object or actor, the property number or the event type.
    int16_t datum;
};

class SensorList {
public:
    explicit SensorList(ObjectID owner);
    SensorList(const SensorList&) = delete;
    SensorList& operator=(const SensorList&) = delete;
    // Deletes the list's sensors.
    ~SensorList();

    // From the pool of 64, appended to the list of all sensor lists; null
    // when the pool is empty.
    static void* operator new(std::size_t size) noexcept;
    static void operator delete(void* block);

    GameObject* getObject() const { return GameObject::objectAddress(owner); }
    Sensor* first() const;
    static Sensor* next(const Sensor* sensor);

    LinkedList sensors;
    ObjectID owner;
};

constexpr int32_t kSensorListPoolSize = 64;
constexpr int32_t kSensorPoolSize = 128;
// The world steps from one check of a sensor to the next.
constexpr int16_t kSensorCheckInterval = 5;

// The flags an owner senses with: an actor's effect flags; for any other
// object, the one flag that lets it sense hidden actors.
uint32_t senseFlagsOf(const GameObject* owner);

// The sensor list of an object, or null.
SensorList* getSensorList(const GameObject* obj);
SensorList* getSensorList(ObjectID owner);
// Destroys every sensor list with its sensors, and any sensor left on no list.
void cleanupSensorLists();

// Removes every sensor that seeks the given object or actor `gone`, which is
// being deleted: it could never sense it again.
void removeSensorsSeeking(ObjectID gone);

// The sensor lists and the sensors in creation order, and their numbers.
SensorList* firstSensorList();
SensorList* nextSensorList(const SensorList* list);
Sensor* firstSensor();
Sensor* nextSensor(const Sensor* sensor);
int32_t sensorListCount();
int32_t sensorCount();

// An event that a script tells the sensors of: its type, the object or actor
// it happened to and, when there is one, the object or actor that caused it.
struct GameEvent {
    int16_t type;
    GameObject* directObject;
    GameObject* indirectObject;
};
// Provided by the actors: each event sensor that accepts the event tells its
// owner (GameObject::senseEvent).
void broadcastEventToSensors(const GameEvent& ev);

// A walk over all sensors in creation order that stays valid while the
// sensors it visits are deleted, its own and others alike: a deleted sensor
// is not visited again, and one added during the walk is visited at the end.
class SensorWalk {
public:
    SensorWalk();
    ~SensorWalk();
    SensorWalk(const SensorWalk&) = delete;
    SensorWalk& operator=(const SensorWalk&) = delete;

    // The next sensor; null at the end.
    Sensor* next();
    // Moves the walk off a sensor that is being deleted.
    static void forget(const Sensor* sensor);

private:
    Sensor* nextSensor_;
    SensorWalk* outer_;
};

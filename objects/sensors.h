// The sensors an object owns: the part that every sensor type shares (owner,
// id, range) with the one datum of its type, and the object's list of them.
// What a sensor checks, the periodic checks and the saved chunk belong to the
// actors; an object only attaches, replaces and removes its sensors and runs
// one-off checks.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/lists.h"
#include "objects/objects.h"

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

    // Sensors come from the main heap; null when there is no room.
    static void* operator new(std::size_t size) noexcept;
    static void operator delete(void* block);

    // One check with the given sense flags; the sensed object goes to `sensed`.
    bool check(ObjectID& sensed, uint32_t senseFlags) const;
    GameObject* getObject() const { return GameObject::objectAddress(owner); }
    static Sensor* fromLink(ListNode* node);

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
    ~SensorList();

    static void* operator new(std::size_t size) noexcept;
    static void operator delete(void* block);

    GameObject* getObject() const { return GameObject::objectAddress(owner); }
    Sensor* first() const;
    static Sensor* next(const Sensor* sensor);

    // On the list of all sensor lists.
    ListNode link;
    LinkedList sensors;
    ObjectID owner;
};

// The sensor list of an object, or null.
SensorList* getSensorList(const GameObject* obj);
// Destroys every sensor list with its sensors.
void cleanupSensorLists();

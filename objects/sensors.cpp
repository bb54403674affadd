/*
 * Keeps sensors on two levels of linked lists: one global list of sensor lists, and in each of
 * those the sensors of one owner. Lists enter the global list when constructed, and both kinds of
 * node unlink themselves when destroyed, which the cleanup loops depend on.
 */
#include "objects/sensors.h"

#include "core/rmem.h"
#include "objects/neighbours.h"

namespace {

// Every sensor list, in creation order.
LinkedList& sensorLists() {
    static LinkedList lists;
    return lists;
}

void* allocate(std::size_t size, const char* name) {
    return RMemAllocPtr(size, nullptr, name);
}

}  // namespace

Sensor::Sensor(GameObject* ownerObj, int16_t sensorId, int16_t sensorRange, Type sensorType,
               int16_t sensorDatum)
    : owner(ownerObj->thisID()),
      id(sensorId),
      range(sensorRange),
      type(sensorType),
      datum(sensorDatum) {}

Sensor::~Sensor() {
    // A sensor that was never attached still has null links and must not be unlinked.
    if (link.next)
        ListNode::remove(&link);
}

// Being noexcept, a null result makes the new expression yield null without running the
// constructor, so callers must test it.
void* Sensor::operator new(std::size_t size) noexcept {
    return allocate(size, "sensor");
}
void Sensor::operator delete(void* block) {
    RMemFreePtr(block);
}

bool Sensor::check(ObjectID& sensed, uint32_t senseFlags) const {
    return runSensorCheck(*this, sensed, senseFlags);
}

Sensor* Sensor::fromLink(ListNode* node) {
    return reinterpret_cast<Sensor*>(reinterpret_cast<uint8_t*>(node) - offsetof(Sensor, link));
}

SensorList::SensorList(ObjectID ownerId) : link{nullptr, nullptr}, owner(ownerId) {
    sensorLists().addTail(&link);
}

SensorList::~SensorList() {
    // Deleting a sensor unlinks it, so first moves on and the loop ends.
    while (Sensor* sensor = first())
        delete sensor;
    ListNode::remove(&link);
}

void* SensorList::operator new(std::size_t size) noexcept {
    return allocate(size, "sensor list");
}
void SensorList::operator delete(void* block) {
    RMemFreePtr(block);
}

Sensor* SensorList::first() const {
    // The end of a list is a node whose next is null; an empty list has that node as its head.
    ListNode* node = sensors.head;
    return node->next ? Sensor::fromLink(node) : nullptr;
}

Sensor* SensorList::next(const Sensor* sensor) {
    ListNode* node = sensor->link.next;
    return node && node->next ? Sensor::fromLink(node) : nullptr;
}

SensorList* getSensorList(const GameObject* obj) {
    const ObjectID id = obj->thisID();
    for (ListNode* node = sensorLists().head; node->next; node = node->next) {
        // The cast holds only while link is the first member of SensorList and the class has no
        // virtual functions.
        auto* list = reinterpret_cast<SensorList*>(node);
        if (list->owner == id)
            return list;
    }
    return nullptr;
}

void cleanupSensorLists() {
    while (sensorLists().head->next)
        delete reinterpret_cast<SensorList*>(sensorLists().head);
}

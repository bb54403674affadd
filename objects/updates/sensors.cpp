// The sensors' two fixed pools, whose used lists are the list of all sensor
// lists and the list of all sensors, each in creation order; the owners'
// lists; and the walk over all sensors that deletions cannot break.
#include "objects/updates/sensors.h"

#include "objects/neighbours/actors.h"
#include "objects/searches/property.h"

namespace {

// A pool record holds its sensor or sensor list apart from the pool's node,
// so that building the object in place never touches the node.
struct SensorHolder {
    ListNode poolLink;
    int16_t checkCtr;
    alignas(Sensor) unsigned char storage[sizeof(Sensor)];
};
struct SensorListHolder {
    ListNode poolLink;
    alignas(SensorList) unsigned char storage[sizeof(SensorList)];
};

struct SensorPools {
    ArrayPool<SensorListHolder, kSensorListPoolSize> listPool;
    ArrayPool<SensorHolder, kSensorPoolSize> sensorPool;
};

// Built on first use, so that no order of static set-up matters.
SensorPools& pools() {
    static SensorPools p;
    return p;
}

SensorHolder* holderOf(const void* sensor) {
    return reinterpret_cast<SensorHolder*>(const_cast<uint8_t*>(
        static_cast<const uint8_t*>(sensor) - offsetof(SensorHolder, storage)));
}
SensorListHolder* listHolderOf(const void* list) {
    return reinterpret_cast<SensorListHolder*>(const_cast<uint8_t*>(
        static_cast<const uint8_t*>(list) - offsetof(SensorListHolder, storage)));
}

// The object held by a pool node; null for the used list's end.
template <class Holder, class Object>
Object* heldBy(ListNode* node) {
    return node && node->next ? reinterpret_cast<Object*>(reinterpret_cast<Holder*>(node)->storage)
                              : nullptr;
}

// The walks in progress, innermost first.
SensorWalk* innermostWalk = nullptr;

}  // namespace

Sensor::Sensor(GameObject* ownerObj, int16_t sensorId, int16_t sensorRange, Type sensorType,
               int16_t sensorDatum)
    : owner(ownerObj->thisID()),
      id(sensorId),
      range(sensorRange),
      type(sensorType),
      datum(sensorDatum) {}

Sensor::~Sensor() {
    if (link.next)
        ListNode::remove(&link);
}

void* Sensor::operator new(std::size_t) noexcept {
    auto* holder = static_cast<SensorHolder*>(pools().sensorPool.alloc());
    if (!holder)
        return nullptr;
    holder->checkCtr = kSensorCheckInterval;
    return holder->storage;
}

void Sensor::operator delete(void* block) {
    if (!block)
        return;
    SensorWalk::forget(static_cast<Sensor*>(block));
    pools().sensorPool.free(holderOf(block));
}

uint32_t senseFlagsOf(const GameObject* owner) {
    return isActor(owner) ? actorEffectFlags(owner) : effectMask(effectSeesHidden);
}

int16_t& Sensor::checkCtr() {
    return holderOf(this)->checkCtr;
}

bool Sensor::check(ObjectID& sensed, uint32_t senseFlags) const {
    return runSensorCheck(*this, sensed, senseFlags);
}

Sensor* Sensor::fromLink(ListNode* node) {
    return reinterpret_cast<Sensor*>(reinterpret_cast<uint8_t*>(node) - offsetof(Sensor, link));
}

SensorList::SensorList(ObjectID ownerId) : owner(ownerId) {}

SensorList::~SensorList() {
    while (Sensor* sensor = first())
        delete sensor;
}

void* SensorList::operator new(std::size_t) noexcept {
    auto* holder = static_cast<SensorListHolder*>(pools().listPool.alloc());
    return holder ? holder->storage : nullptr;
}

void SensorList::operator delete(void* block) {
    if (!block)
        return;
    pools().listPool.free(listHolderOf(block));
}

Sensor* SensorList::first() const {
    ListNode* node = sensors.head;
    return node->next ? Sensor::fromLink(node) : nullptr;
}

Sensor* SensorList::next(const Sensor* sensor) {
    ListNode* node = sensor->link.next;
    return node && node->next ? Sensor::fromLink(node) : nullptr;
}

SensorList* firstSensorList() {
    return heldBy<SensorListHolder, SensorList>(pools().listPool.usedList.head);
}
SensorList* nextSensorList(const SensorList* list) {
    return heldBy<SensorListHolder, SensorList>(listHolderOf(list)->poolLink.next);
}
Sensor* firstSensor() {
    return heldBy<SensorHolder, Sensor>(pools().sensorPool.usedList.head);
}
Sensor* nextSensor(const Sensor* sensor) {
    return heldBy<SensorHolder, Sensor>(holderOf(sensor)->poolLink.next);
}
int32_t sensorListCount() {
    return pools().listPool.usedList.count();
}
int32_t sensorCount() {
    return pools().sensorPool.usedList.count();
}

SensorList* getSensorList(const GameObject* obj) {
    return getSensorList(obj->thisID());
}

SensorList* getSensorList(ObjectID owner) {
    for (SensorList* list = firstSensorList(); list; list = nextSensorList(list))
        if (list->owner == owner)
            return list;
    return nullptr;
}

void cleanupSensorLists() {
    while (SensorList* list = firstSensorList())
        delete list;
    while (Sensor* sensor = firstSensor())
        delete sensor;
}

SensorWalk::SensorWalk() : nextSensor_(firstSensor()), outer_(innermostWalk) {
    innermostWalk = this;
}

SensorWalk::~SensorWalk() {
    innermostWalk = outer_;
}

Sensor* SensorWalk::next() {
    Sensor* sensor = nextSensor_;
    if (sensor)
        nextSensor_ = nextSensor(sensor);
    return sensor;
}

void SensorWalk::forget(const Sensor* sensor) {
    for (SensorWalk* walk = innermostWalk; walk; walk = walk->outer_)
        if (walk->nextSensor_ == sensor)
            walk->nextSensor_ = nextSensor(sensor);
}

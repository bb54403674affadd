// The object timers' pools, their service once a world step, and chunk TIMR.
// The pools' used lists, kept in creation order, are the list of all timer
// lists and the list of all running timers.
#include "objects/updates/timers.h"

#include <cstddef>

#include "core/errors/errors.h"
#include "core/files/archive.h"
#include "core/files/savefile.h"
#include "objects/searches/property.h"

namespace {

struct TimerPools {
    ArrayPool<TimerList, kTimerListPoolSize> listPool;
    ArrayPool<Timer, kTimerPoolSize> timerPool;
};

// Built on first use, so that no order of static set-up matters.
TimerPools& pools() {
    static TimerPools p;
    return p;
}

LinkedList& timerLists() {
    return pools().listPool.usedList;
}
LinkedList& activeTimers() {
    return pools().timerPool.usedList;
}

// The record after a node of a used list; null at the list's end.
template <class Record>
Record* recordAfter(ListNode* node) {
    ListNode* next = node->next;
    return next && next->next ? reinterpret_cast<Record*>(next) : nullptr;
}
template <class Record>
Record* firstRecord(LinkedList& list) {
    return list.head->next ? reinterpret_cast<Record*>(list.head) : nullptr;
}

// The timer that the service walk takes next. Deleting it moves the walk on,
// so an action that deletes any timer, not only its own, keeps the walk on
// running timers.
Timer* walkNext = nullptr;

void timerTickAction(GameObject* owner, int16_t id) {
    owner->timerTick(id);
}

constexpr int32_t kTimerRecordSize = 10;

}  // namespace

static_assert(offsetof(Timer, poolLink) == 0 && offsetof(TimerList, poolLink) == 0,
              "the pools link records through their first node");

Timer* Timer::fromOwnerLink(ListNode* node) {
    return reinterpret_cast<Timer*>(reinterpret_cast<uint8_t*>(node) - offsetof(Timer, ownerLink));
}

Timer* TimerList::first() const {
    ListNode* node = timers.head;
    return node->next ? Timer::fromOwnerLink(node) : nullptr;
}

Timer* TimerList::next(Timer* timer) {
    ListNode* node = timer->ownerLink.next;
    return node && node->next ? Timer::fromOwnerLink(node) : nullptr;
}

TimerList* newTimerList(ObjectID owner) {
    auto* list = static_cast<TimerList*>(pools().listPool.alloc());
    if (list) {
        list->timers.clear();
        list->owner = owner;
    }
    return list;
}

Timer* newTimer() {
    auto* timer = static_cast<Timer*>(pools().timerPool.alloc());
    if (timer)
        timer->ownerLink = {nullptr, nullptr};
    return timer;
}

void deleteTimerList(TimerList* list) {
    pools().listPool.free(list);
}

void deleteTimer(Timer* timer) {
    if (timer == walkNext)
        walkNext = recordAfter<Timer>(&timer->poolLink);
    if (timer->ownerLink.next)
        ListNode::remove(&timer->ownerLink);
    timer->ownerLink = {nullptr, nullptr};
    pools().timerPool.free(timer);
}

TimerList* findTimerList(const GameObject* obj) {
    return findTimerList(obj->thisID());
}

TimerList* findTimerList(ObjectID id) {
    for (auto* list = firstRecord<TimerList>(timerLists()); list;
         list = recordAfter<TimerList>(&list->poolLink)) {
        if (list->owner == id)
            return list;
    }
    return nullptr;
}

int32_t timerListCount() {
    return timerLists().count();
}
int32_t timerCount() {
    return activeTimers().count();
}

void serveExpiredTimers(TimerAction action) {
    for (Timer* timer = firstRecord<Timer>(activeTimers()); timer; timer = walkNext) {
        walkNext = recordAfter<Timer>(&timer->poolLink);
        if (!timer->countdown.expired())
            continue;
        timer->countdown.start(static_cast<uint16_t>(timer->interval));
        action(timer->getObject(), timer->id);
    }
    walkNext = nullptr;
}

void updateTimers() {
    serveExpiredTimers(timerTickAction);
}

void initTimers() {}

void cleanupTimers() {
    while (Timer* timer = firstRecord<Timer>(activeTimers()))
        deleteTimer(timer);
    while (TimerList* list = firstRecord<TimerList>(timerLists()))
        deleteTimerList(list);
}

namespace {

constexpr const char* kSizeCheck =
    "bufferPtr == &( (uint8 *)archiveBuffer )[ saveGame.getChunkSize() ]";

// A timer list is kept as its owner's id; reading makes the list, one an
// owner: a second would hide the first from findTimerList.
void describeList(ChunkIO& io, const TimerList* list) {
    const ObjectID owner = io.ref(FieldKind::Thing, list ? list->owner : Nothing);
    if (!io.reading())
        return;
    VERIFY_TEXT(isObjectOrActor(owner), "isObject( *bufferPtr ) || isActor( *bufferPtr )");
    VERIFY(findTimerList(owner) == nullptr);
    VERIFY_TEXT(newTimerList(owner) != nullptr, "timerList != NULL");
}

// A timer: its owner's id, its id, interval and countdown. Reading makes the
// timer and puts it on its owner's list.
void describeTimer(ChunkIO& io, Timer* timer) {
    const ObjectID owner = io.ref(FieldKind::Thing, timer ? timer->owner : Nothing);
    if (io.reading()) {
        VERIFY_TEXT(
            isObjectOrActor(owner),
            "isObject( *( (ObjectID *)bufferPtr ) ) || isActor( *( (ObjectID *)bufferPtr ) )");
        timer = newTimer();
        VERIFY_TEXT(timer != nullptr, "timer != NULL");
        timer->owner = owner;
    }
    io.field(timer->id);
    io.field(timer->interval);
    io.field(timer->countdown.startFrame);
    io.field(timer->countdown.duration);
    if (io.reading()) {
        TimerList* list = findTimerList(owner);
        VERIFY_TEXT(list != nullptr, "timerList != NULL");
        list->timers.addTail(&timer->ownerLink);
    }
}

// The counts, the lists' owners and the timers, in creation order. The
// counts come first: a chunk read of another `size` is refused before any
// record is built.
void describeTimers(ChunkIO& io, uint32_t size) {
    if (io.reading())
        VERIFY_TEXT(size >= 4, kSizeCheck);
    auto lists = static_cast<int16_t>(timerListCount());
    auto timers = static_cast<int16_t>(timerCount());
    io.field(lists);
    io.field(timers);
    if (io.reading())
        VERIFY_TEXT(lists >= 0 && timers >= 0 &&
                        size == 4 + 2 * uint32_t(lists) + kTimerRecordSize * uint32_t(timers),
                    kSizeCheck);
    TimerList* list = io.reading() ? nullptr : firstRecord<TimerList>(timerLists());
    for (int16_t i = 0; i < lists;
         i++, list = list ? recordAfter<TimerList>(&list->poolLink) : nullptr)
        describeList(io, list);
    Timer* timer = io.reading() ? nullptr : firstRecord<Timer>(activeTimers());
    for (int16_t i = 0; i < timers;
         i++, timer = timer ? recordAfter<Timer>(&timer->poolLink) : nullptr)
        describeTimer(io, timer);
}

}  // namespace

void writeTimersChunk(SaveGameWriter& writer) {
    saveChunk(writer, chunkId("TIMR"), "Unable to allocate timer archive buffer",
              [](ChunkIO& io) { describeTimers(io, 0); });
}

// A chunk that fails is undone: the timers read so far are removed.
void readTimersChunk(SaveGameReader& saveGame) {
    const uint32_t size = saveGame.getChunkSize();
    try {
        loadChunk(saveGame, ArchiveBuffer::kAnySize, nullptr,
                  [&](ChunkIO& io) { describeTimers(io, size); });
    } catch (...) {
        cleanupTimers();
        throw;
    }
}

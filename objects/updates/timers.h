// Object timers: the timers that objects and actors own, each with a small id
// and an interval in calendar frames. Two fixed pools hold them; the chunk
// functions and the tear-down are declared for the core in core/time/timers.h.
#pragma once

#include <cstdint>

#include "core/memory/lists.h"
#include "core/time/calender.h"
#include "core/time/timers.h"
#include "objects/store/objects.h"

struct Timer {
    // On the pool's free list, or on its used list, which is `activeTimers`.
    ListNode poolLink;
    // On the owner's TimerList while the timer runs.
    ListNode ownerLink;
    ObjectID owner;
    int16_t id;
    int16_t interval;
    DayCountdown countdown;

    GameObject* getObject() const { return GameObject::objectAddress(owner); }
    static Timer* fromOwnerLink(ListNode* node);
};

struct TimerList {
    ListNode poolLink;
    // The owner's timers, oldest first.
    LinkedList timers;
    ObjectID owner;

    GameObject* getObject() const { return GameObject::objectAddress(owner); }
    // The first timer of the list, and the one after a timer; null at the end.
    Timer* first() const;
    static Timer* next(Timer* timer);
};

constexpr int32_t kTimerListPoolSize = 64;
constexpr int32_t kTimerPoolSize = 128;

// A record from its pool, appended to its list of all records; null when the
// pool is empty. A new TimerList is empty and belongs to `owner`.
TimerList* newTimerList(ObjectID owner);
Timer* newTimer();
// Unlinks the record from its lists and returns it to its pool. A timer is
// also taken off its owner's list.
void deleteTimerList(TimerList* list);
void deleteTimer(Timer* timer);
// The TimerList of an object, or null.
TimerList* findTimerList(const GameObject* obj);
TimerList* findTimerList(ObjectID owner);
// The number of records in use.
int32_t timerListCount();
int32_t timerCount();

// Once a world step: every expired timer starts again with its interval and
// then runs its owner's timer event (GameObject::timerTick).
void updateTimers();
// The same with another action for the expired timers. The action may delete
// any timer, its own included.
using TimerAction = void (*)(GameObject* owner, int16_t id);
void serveExpiredTimers(TimerAction action);

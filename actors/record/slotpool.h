// A fixed pool of N slots named by their index, each on one of two doubly
// linked lists: the active list, in the order the slots were taken, and the
// free list, from which the head is taken and to whose tail a slot returns.
#pragma once

#include <cstdint>

template <int16_t N>
class SlotPool {
public:
    static constexpr int16_t kNone = -1;

    // Every slot free, in index order.
    void reset() {
        active_ = {};
        free_ = {};
        for (int16_t i = 0; i < N; i++) {
            inActive_[i] = false;
            append(free_, i);
        }
    }

    // The head of the free list moved to the tail of the active list; kNone
    // when every slot is taken.
    int16_t take() {
        const int16_t id = free_.head;
        if (id != kNone)
            take(id);
        return id;
    }
    // Slot `id`, wherever it is, moved to the tail of the active list.
    void take(int16_t id) {
        unlink(inActive_[id] ? active_ : free_, id);
        append(active_, id);
        inActive_[id] = true;
    }
    // An active slot back to the tail of the free list.
    void release(int16_t id) {
        if (!inActive_[id])
            return;
        unlink(active_, id);
        append(free_, id);
        inActive_[id] = false;
    }

    bool isActive(int16_t id) const { return inActive_[id]; }
    int16_t first() const { return active_.head; }
    int16_t next(int16_t id) const { return next_[id]; }

private:
    struct List {
        int16_t head = kNone;
        int16_t tail = kNone;
    };

    void append(List& list, int16_t id) {
        prev_[id] = list.tail;
        next_[id] = kNone;
        if (list.tail != kNone)
            next_[list.tail] = id;
        else
            list.head = id;
        list.tail = id;
    }
    void unlink(List& list, int16_t id) {
        if (prev_[id] != kNone)
            next_[prev_[id]] = next_[id];
        else
            list.head = next_[id];
        if (next_[id] != kNone)
            prev_[next_[id]] = prev_[id];
        else
            list.tail = prev_[id];
    }

    List active_;
    List free_;
    int16_t next_[N] = {};
    int16_t prev_[N] = {};
    bool inActive_[N] = {};
};

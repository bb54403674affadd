// The doubly linked list that threads the engine's pools, queues and active
// lists. A node is embedded at the start of the record it links.
#pragma once

#include <cstddef>
#include <cstdint>

struct ListNode {
    ListNode* next;
    ListNode* prev;

    // Unlinks a node from whatever list holds it; a null node is allowed and
    // left alone. The node keeps its own pointers, so a walk that removes the
    // node it stands on can still step on through `next`.
    static void remove(ListNode* node);
    // Links `node` directly after this one.
    void insertAfter(ListNode* node);
};

// Orders `node` against a list `element` for `LinkedList::insertSorted`:
// below 0 while `node` belongs after `element`.
using ListCompare = int (*)(ListNode* element, ListNode* node, void* key);

// The header serves as both end nodes: (head, tail) is a node before the first
// element and (tail, tailPred) a node after the last, sharing the always-null
// `tail`. A node is a real element exactly when its `next` is not null, so a
// walk from `head` ends at the first node whose `next` is null.
struct LinkedList {
    ListNode* head;
    ListNode* tail;
    ListNode* tailPred;

    LinkedList() { clear(); }
    LinkedList(const LinkedList&) = delete;
    LinkedList& operator=(const LinkedList&) = delete;

    // Makes the list empty without touching the nodes it held.
    void clear();

    void addTail(ListNode* node);
    ListNode* removeHead();
    ListNode* removeTail();
    // Links `node` directly before `before`; `head` as `before` puts it first.
    static void insertBefore(ListNode* node, ListNode* before);
    void insertSorted(ListNode* node, void* key, ListCompare compare);
    int32_t count() const;
    // n >= 0 counts from the first element (0 = first), n < 0 from the last
    // (-1 = last); null beyond either end.
    ListNode* nth(int32_t n) const;

private:
    // The two end nodes that the header plays.
    ListNode* frontNode() const;
    ListNode* backNode() const;
};

static_assert(offsetof(LinkedList, head) == 0);
static_assert(offsetof(LinkedList, tail) == sizeof(ListNode*));
static_assert(offsetof(LinkedList, tailPred) == 2 * sizeof(ListNode*));
static_assert(offsetof(ListNode, prev) == sizeof(ListNode*));

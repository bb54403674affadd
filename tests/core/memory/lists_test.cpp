/*
 * Exercises an intrusive doubly linked list, whose nodes sit inside the caller's own items and are
 * linked without any allocation. The list's fields double as its two end nodes: seen as a
 * ListNode, &list.head is the node before the first element and &list.tail the one after the last.
 * Insertion and removal therefore need no special case at the ends, and a walk stops at the node
 * whose next is null.
 */
#include "core/memory/lists.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Item {
    // Has to stay the first member: item() casts a node's address straight to its Item.
    ListNode node;
    int value;
};

Item* item(ListNode* node) {
    return reinterpret_cast<Item*>(node);
}

std::vector<int> values(const LinkedList& list) {
    std::vector<int> seen;
    // On an empty list head is already the end node, whose next is the null list.tail, so the body
    // never runs.
    for (ListNode* node = list.head; node->next != nullptr; node = node->next) {
        seen.push_back(item(node)->value);
    }
    return seen;
}

// Calling removeHead and removeTail here also shows that they return null on an empty list instead
// of unlinking an end node.
void expectEmpty(LinkedList& list) {
    EXPECT_EQ(list.head, reinterpret_cast<ListNode*>(&list.tail));
    EXPECT_EQ(list.tail, nullptr);
    EXPECT_EQ(list.tailPred, reinterpret_cast<ListNode*>(&list.head));
    EXPECT_EQ(list.count(), 0);
    EXPECT_EQ(list.nth(0), nullptr);
    EXPECT_EQ(list.nth(-1), nullptr);
    EXPECT_EQ(list.removeHead(), nullptr);
    EXPECT_EQ(list.removeTail(), nullptr);
}

TEST(LinkedListTest, EmptyListIsItsOwnEndNodes) {
    LinkedList list;
    expectEmpty(list);
}

TEST(LinkedListTest, RemovingTheOnlyElementLeavesAnEmptyList) {
    for (int way = 0; way < 3; ++way) {
        LinkedList list;
        Item a{{}, 1};
        list.addTail(&a.node);
        EXPECT_EQ(list.nth(-1), &a.node);
        if (way == 0) {
            ListNode::remove(&a.node);
        } else if (way == 1) {
            EXPECT_EQ(list.removeHead(), &a.node);
        } else {
            EXPECT_EQ(list.removeTail(), &a.node);
        }
        expectEmpty(list);
    }
}

TEST(LinkedListTest, NthCountsFromEitherEnd) {
    LinkedList list;
    Item items[3] = {{{}, 10}, {{}, 11}, {{}, 12}};
    for (Item& i : items) {
        list.addTail(&i.node);
    }
    EXPECT_EQ(list.count(), 3);
    struct Case {
        int n;
        ListNode* expected;
    };
    // Counting runs from 0 at the front and from -1 at the back, so with three elements 2 and -1
    // name the same node, while 3 and -4 fall just outside.
    const Case cases[] = {{0, &items[0].node},  {1, &items[1].node},  {2, &items[2].node},
                          {3, nullptr},         {-1, &items[2].node}, {-2, &items[1].node},
                          {-3, &items[0].node}, {-4, nullptr}};
    for (const Case& c : cases) {
        EXPECT_EQ(list.nth(c.n), c.expected) << "n = " << c.n;
    }
}

TEST(LinkedListTest, InsertionsAndRemovalsKeepTheOrder) {
    LinkedList list;
    Item a{{}, 1}, b{{}, 2}, c{{}, 3}, d{{}, 4}, e{{}, 5};
    list.addTail(&b.node);
    list.addTail(&d.node);
    LinkedList::insertBefore(&a.node, list.head);  // in front of the first
    b.node.insertAfter(&c.node);
    // Inserting before the end node appends. The list has grown from 2 4 to 1 2 4, then 1 2 3 4,
    // and now gets its 5.
    LinkedList::insertBefore(&e.node, reinterpret_cast<ListNode*>(&list.tail));  // at the end
    EXPECT_EQ(values(list), (std::vector<int>{1, 2, 3, 4, 5}));

    EXPECT_EQ(list.removeTail(), &e.node);
    EXPECT_EQ(list.removeHead(), &a.node);
    ListNode::remove(nullptr);
    EXPECT_EQ(values(list), (std::vector<int>{2, 3, 4}));
}

TEST(LinkedListTest, RemovedNodeKeepsItsLinksSoAWalkCanGoOn) {
    LinkedList list;
    Item items[4] = {{{}, 1}, {{}, 2}, {{}, 3}, {{}, 4}};
    for (Item& i : items) {
        list.addTail(&i.node);
    }
    std::vector<int> walked;
    for (ListNode* node = list.head; node->next != nullptr; node = node->next) {
        walked.push_back(item(node)->value);
        if (item(node)->value % 2 == 0) {
            // The loop still reads node->next after this. Node 2 leads on to 3, and the removed
            // node 4 leads to the end node, where the walk stops.
            ListNode::remove(node);
        }
    }
    EXPECT_EQ(walked, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(values(list), (std::vector<int>{1, 3}));
    EXPECT_EQ(list.nth(-1), &items[2].node);
}

TEST(LinkedListTest, InsertSortedGoesBeforeTheFirstElementNotBelowIt) {
    LinkedList list;
    Item items[] = {{{}, 5}, {{}, 1}, {{}, 9}, {{}, 3}, {{}, 5}};
    int calls = 0;
    auto compare = [](ListNode* element, ListNode* node, void* key) {
        // The key pointer is handed through to the comparison untouched, so it can carry the call
        // counter.
        ++*static_cast<int*>(key);
        return item(element)->value - item(node)->value;
    };
    for (Item& i : items) {
        // The list grows as 5, then 1 5, 1 5 9, 1 3 5 9; the second 5 compares as 0 with the
        // first, which counts as not below, and goes in front of it.
        list.insertSorted(&i.node, &calls, compare);
    }
    EXPECT_EQ(values(list), (std::vector<int>{1, 3, 5, 5, 9}));
    // The later of two equal values goes in front of the earlier one.
    EXPECT_EQ(list.nth(2), &items[4].node);
    EXPECT_GT(calls, 0);
}

}  // namespace

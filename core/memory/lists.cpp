/*
 * Keeps doubly linked lists whose links live inside the nodes, so nothing is allocated or freed
 * here. The header's pointer fields act as a front and a back end node, which lets insertion and
 * removal work without special cases for an empty list or its ends. Walks stop at the node whose
 * next, or previous, link is null. A list must be cleared before its first use.
 */
#include "core/memory/lists.h"

namespace {

// The header's end nodes are pairs of its pointer fields, not ListNode
// objects, so every link is read and written as the pointer word it is: the
// compiler then sees one kind of access for nodes and header alike.
ListNode*& nextOf(ListNode* node) {
    // The next link must be a node's first pointer word and the previous link its second.
    return reinterpret_cast<ListNode**>(node)[0];
}
ListNode*& prevOf(ListNode* node) {
    return reinterpret_cast<ListNode**>(node)[1];
}

// Both neighbours arrive as copies, so overwriting their links here cannot lose them.
void link(ListNode* node, ListNode* prev, ListNode* next) {
    nextOf(node) = next;
    prevOf(node) = prev;
    nextOf(prev) = node;
    prevOf(next) = node;
}

}  // namespace

void ListNode::remove(ListNode* node) {
    if (node == nullptr) {
        return;
    }
    // The node must be in a list. Its own links keep their old values, so removing it twice would
    // rewrite its former neighbours.
    nextOf(prevOf(node)) = nextOf(node);
    prevOf(nextOf(node)) = prevOf(node);
}

void ListNode::insertAfter(ListNode* node) {
    link(node, this, nextOf(this));
}

ListNode* LinkedList::frontNode() const {
    return reinterpret_cast<ListNode*>(const_cast<ListNode**>(&head));
}

ListNode* LinkedList::backNode() const {
    return reinterpret_cast<ListNode*>(const_cast<ListNode**>(&tail));
}

void LinkedList::clear() {
    nextOf(frontNode()) = backNode();
    // With tail stored right after head, this one null serves as the front's previous link and the
    // back's next link.
    prevOf(frontNode()) = nullptr;
    prevOf(backNode()) = frontNode();
}

void LinkedList::addTail(ListNode* node) {
    link(node, prevOf(backNode()), backNode());
}

ListNode* LinkedList::removeHead() {
    ListNode* first = nextOf(frontNode());
    // In an empty list the first node is the back end node, whose next link is null.
    if (nextOf(first) == nullptr) {
        return nullptr;
    }
    ListNode::remove(first);
    return first;
}

ListNode* LinkedList::removeTail() {
    ListNode* last = prevOf(backNode());
    if (prevOf(last) == nullptr) {
        return nullptr;
    }
    ListNode::remove(last);
    return last;
}

void LinkedList::insertBefore(ListNode* node, ListNode* before) {
    link(node, prevOf(before), before);
}

void LinkedList::insertSorted(ListNode* node, void* key, ListCompare compare) {
    ListNode* element = nextOf(frontNode());
    // Stops at the first element that does not compare lower, so a new 20 goes before an existing
    // 20. If all are lower, element ends as the back node and the new node is appended.
    while (nextOf(element) != nullptr && compare(element, node, key) < 0) {
        element = nextOf(element);
    }
    insertBefore(node, element);
}

int32_t LinkedList::count() const {
    int32_t n = 0;
    for (ListNode* element = nextOf(frontNode()); nextOf(element) != nullptr;
         element = nextOf(element)) {
        ++n;
    }
    return n;
}

ListNode* LinkedList::nth(int32_t n) const {
    // Negative positions count from the tail. In A, B, C, 1 gives B, -1 gives C and -3 gives A,
    // while 3 and -4 give null.
    if (n >= 0) {
        ListNode* element = nextOf(frontNode());
        for (; nextOf(element) != nullptr; element = nextOf(element), --n) {
            if (n == 0) {
                return element;
            }
        }
    } else {
        ListNode* element = prevOf(backNode());
        for (; prevOf(element) != nullptr; element = prevOf(element), ++n) {
            if (n == -1) {
                return element;
            }
        }
    }
    return nullptr;
}

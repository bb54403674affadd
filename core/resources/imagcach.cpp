/*
 * Keeps one counted copy of each image in use. acquire looks for a node with the same file, group
 * and image before reading a new one; release finds the node by its data pointer and frees both
 * when the count reaches 0.
 */
#include "core/resources/imagcach.h"

#include <new>

#include "core/errors/errors.h"
#include "core/resources/resources.h"

ImageCache imageCache;

namespace {

CImageNode* nodeOf(ListNode* link) {
    // The cast below works only while the link is the node's first member.
    static_assert(offsetof(CImageNode, links) == 0);
    return reinterpret_cast<CImageNode*>(link);
}

}  // namespace

void* ImageCache::acquire(ResourceContext* context, RES_ID id) {
    VERIFY(context);
    for (ListNode* link = nodes.head; link->next; link = link->next) {
        CImageNode* node = nodeOf(link);
        if (node->file == context->file() && node->groupKey == context->groupId() &&
            node->imageId == id) {
            ++node->useCount;
            return node->data;
        }
    }
    CImageNode* node;
    try {
        node = new CImageNode;
    } catch (const std::bad_alloc&) {
        throw GameError(35, "Required allocation failed");
    }
    try {
        node->data = readResourcePtr(context, id, "CImageNode Allocation");
    } catch (...) {
        // The node is not in the list yet, so deleting it undoes everything.
        delete node;
        throw;
    }
    node->file = context->file();
    node->groupKey = context->groupId();
    node->imageId = id;
    node->useCount = 1;
    nodes.addTail(&node->links);
    return node->data;
}

void ImageCache::release(void* data) {
    if (!data)
        return;
    for (ListNode* link = nodes.head; link->next;) {
        CImageNode* node = nodeOf(link);
        // Step on first, as the node may be deleted below.
        link = link->next;
        if (node->data != data || --node->useCount > 0)
            continue;
        ListNode::remove(&node->links);
        RMemFreePtr(node->data);
        delete node;
    }
}

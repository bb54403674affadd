// The image cache: interface images read whole from resource groups and
// shared between the controls that show them, counted, and freed by the
// last user.
#pragma once

#include <cstdint>

#include "core/memory/heapobject.h"
#include "core/memory/lists.h"
#include "core/resources/resfile.h"

class ResourceFile;

struct CImageNode : HeapObject {
    ListNode links;
    // The group the image came from: its file and identifier, so that an
    // image stays shared when a screen closes its group and opens it again.
    const ResourceFile* file = nullptr;
    RES_ID groupKey = 0;
    RES_ID imageId = 0;
    uint16_t useCount = 0;
    void* data = nullptr;  // the whole resource, a fixed block of the main heap
};

class ImageCache {
public:
    // The image's data, read on first use and counted.
    void* acquire(ResourceContext* context, RES_ID id);
    // Drops one use of the image with that data; the last frees it. Null
    // and data of no image are ignored.
    void release(void* data);

private:
    // Nodes in order of creation. Nodes still in use at exit are not freed.
    LinkedList nodes;
};

extern ImageCache imageCache;

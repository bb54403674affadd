#include "core/resources/rserver.h"

#include <algorithm>

#include "core/errors/errors.h"
#include "core/resources/resfile.h"
#include "core/resources/resources.h"

namespace {

constexpr int32_t kRequestCount = 32;

struct ResourceServer : HeapObject {
    LinkedList queue;  // oldest first
    ResourceFile* file = nullptr;
    uint32_t bytesDone = 0;  // of the current request, and where the next chunk goes
    RServerRequest* current = nullptr;
    int32_t requests = 0;  // records made at start
};

ResourceServer* server = nullptr;
LinkedList freeRequests;

RServerRequest* requestOf(ListNode* node) {
    static_assert(offsetof(RServerRequest, links) == 0);
    return reinterpret_cast<RServerRequest*>(node);
}

void complete(ResourceServer& s) {
    RServerRequest* request = s.current;
    request->done = 1;
    freeRequests.addTail(&request->links);
    s.current = nullptr;
    RMemClearLoading(request->handle);
    if (request->callback)
        request->callback(request);
    request->callback = nullptr;
}

// The stream is positioned before every chunk: a synchronous read of the
// same file between two steps moves it, and the chunk must not come from
// wherever that read left it.
void serviceStep(ResourceServer& s) {
    if (!s.current) {
        ListNode* node = s.queue.removeHead();
        if (!node)
            return;
        s.current = requestOf(node);
        s.bytesDone = 0;
    }
    RServerRequest& request = *s.current;
    if (request.bytesLeft == 0 || !*request.handle) {
        complete(s);
        return;
    }
    // The data pointer is taken anew: compaction may have moved the data.
    const uint32_t chunk = std::min(request.bytesLeft, kRServerStepBytes);
    s.file->readAt(request.offset, static_cast<uint8_t*>(*request.handle) + s.bytesDone, chunk);
    request.bytesLeft -= chunk;
    request.offset += chunk;
    s.bytesDone += chunk;
}

void deleteRequests(LinkedList& list) {
    while (ListNode* node = list.removeHead())
        delete requestOf(node);
}

}  // namespace

int32_t RServerStartup() {
    try {
        server = new ResourceServer;
    } catch (const std::bad_alloc&) {
        throw EngineError("Unable to start up resource server!\n");
    }
    server->file = resFile;
    for (int32_t i = 0; i < kRequestCount; ++i) {
        try {
            freeRequests.addTail(&(new RServerRequest)->links);
            ++server->requests;
        } catch (const std::bad_alloc&) {
            // A record that cannot be had is done without.
        }
    }
    return kRequestCount;
}

// Requests still pending go too, and their handles stop being marked as
// loading, so nothing waits for bytes that will never come.
void RServerShutdown() {
    ResourceServer* s = server;
    server = nullptr;
    if (s) {
        if (s->current)
            s->queue.addTail(&s->current->links);
        while (ListNode* node = s->queue.removeHead()) {
            RMemClearLoading(requestOf(node)->handle);
            delete requestOf(node);
        }
        delete s;
    }
    deleteRequests(freeRequests);
}

void RServerQueueLoad(RMemHandle handle, uint32_t offset, uint32_t size, RServerCallback callback,
                      int32_t userValue) {
    VERIFY(server && server->requests > 0);
    ListNode* node;
    while (!(node = freeRequests.removeHead()))
        serviceStep(*server);
    RMemSetLoading(handle);
    RServerRequest* request = requestOf(node);
    request->handle = handle;
    request->offset = offset;
    request->bytesLeft = size;
    request->done = 0;
    request->userValue = userValue;
    request->callback = callback;
    server->queue.addTail(&request->links);
}

void RServerPoll() {
    if (server)
        serviceStep(*server);
}

void RServerFlush() {
    while (server && server->queue.nth(0))
        serviceStep(*server);
}

void* RServerLockLoaded(RMemHandle handle) {
    if (!handle || !*handle)
        return nullptr;
    while (RMemHandleLoading(handle))
        RServerPoll();
    return RMemLockHandle(handle);
}

void RServerUnlock(RMemHandle handle) {
    RMemUnlockHandle(handle);
}

bool RServerReadsFrom(const ResourceFile* file) {
    return server && file && server->file == file;
}

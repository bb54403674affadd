/*
 * Loads whole tile group resources into a block or a handle, both loaders asking tileResourceSize
 * first, whose 0 for a closed group keeps them from using a null tileRes.
 */
#include "world/map/tileresources.h"

#include "core/errors/errors.h"
#include "core/resources/resources.h"

int32_t tileResourceSize(RES_ID id) {
    return tileRes ? tileRes->size(id) : 0;
}

void* loadTileBlock(RES_ID id, const char* label, const char* failure, int32_t& size) {
    size = tileResourceSize(id);
    void* block = size > 0 ? RMemAllocPtr(static_cast<size_t>(size), nullptr, label) : nullptr;
    if (!block)
        throw EngineError("%s", failure);
    bool read = false;
    // The block has no other owner yet, so it is freed before the exception goes on.
    try {
        read = tileRes->readResource(id, block, size);
    } catch (...) {
        RMemFreePtr(block);
        throw;
    }
    if (!read) {
        RMemFreePtr(block);
        throw EngineError("%s", failure);
    }
    return block;
}

RMemHandle loadTileHandle(RES_ID id, const char* label, const char* failure, int32_t& size) {
    size = tileResourceSize(id);
    RMemHandle handle = size > 0 ? tileRes->load(id, label) : nullptr;
    if (!handle || !*handle)
        throw EngineError("%s", failure);
    return handle;
}

// Clears the caller's handle even when the group is closed, so a second call does nothing.
void releaseTileHandle(RMemHandle& handle) {
    if (handle && tileRes)
        tileRes->release(handle);
    handle = nullptr;
}

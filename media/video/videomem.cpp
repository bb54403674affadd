/*
 * Hands out labelled blocks of the game heap and frees them, locking and unlocking their pages on
 * request.
 */
#include "media/video/videomem.h"

#include <cstring>

#include "core/errors/errorlog.h"
#include "core/memory/rmem.h"

void* allocVideoMemory(size_t size, const char* label, bool mustSucceed, bool lockPages) {
    constexpr size_t kLongestLabel = 15;
    // All zero and one byte longer than the longest label, so a label cut at 15 characters still
    // ends in a null.
    char name[kLongestLabel + 1] = {};
    std::strncpy(name, label != nullptr && label[0] != '\0' ? label : "video buffer",
                 kLongestLabel);
    void* block = RMemAllocPtr(size, nullptr, name);
    if (block == nullptr) {
        if (mustSucceed)
            fatalQuit("Video : could not allocate %d bytes\n", static_cast<int>(size));
        return nullptr;
    }
    if (lockPages)
        RMemLockPages(block);
    return block;
}

void freeVideoMemory(void* block, bool unlockFirst) {
    if (block == nullptr)
        return;
    // Nothing here records whether the block was locked, so the caller must say; unlocking needs
    // the block still allocated.
    if (unlockFirst)
        RMemUnlockPages(block);
    RMemFreePtr(block);
}

// Memory of the video library: fixed blocks of the game heap, locked in
// physical memory when the library's sound may read them at interrupt time.
#pragma once

#include <cstddef>

// A block labelled `label` ("video buffer" when none is given; a label is cut
// to 15 characters). When the heap cannot give it and `mustSucceed` is set,
// the run ends through the fatal report with "Video : could not allocate %d
// bytes\n"; null comes back then, and whenever the block cannot be had.
void* allocVideoMemory(size_t size, const char* label, bool mustSucceed, bool lockPages);
// Null is ignored.
void freeVideoMemory(void* block, bool unlockFirst);

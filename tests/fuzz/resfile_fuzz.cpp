// Fuzzes the resource-file reader: the header, the group tables, the
// directories and external-name records come from the input. Every failure
// must be an invalid file or one of the reader's errors.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "core/errors/errors.h"
#include "core/resources/resfile.h"
#include "tests/fuzz/fuzzreach.h"
#include "tests/fuzz/scratch.h"
#include "tools/lib/toolheap.h"

namespace {

constexpr uint32_t kLargestRead = 1u << 20;
// Bounds of the work on one input: every look-up by id walks the directory,
// so a directory of thousands of entries over one large resource would
// otherwise take seconds an input. The directory itself is still checked
// whole when the group opens.
constexpr int32_t kSteppedBytes = 1 << 18;
constexpr int16_t kEntriesRead = 256;

// The scratch folder, with an external resource for names that find one.
bool enterFolderWithExternal() {
    static const bool entered = [] {
        if (!enterScratchFolder())
            return false;
        if (std::FILE* file = std::fopen("E.X", "wb")) {
            std::fputs("external", file);
            std::fclose(file);
        }
        return true;
    }();
    return entered;
}

void readGroup(ResourceContext& group) {
    int32_t stepped = 0;
    for (int16_t i = 0; i < group.entryCount() && i < kEntriesRead; ++i) {
        // Reads by id find the first entry of that id, which need not be
        // entry i: the buffer takes the size that the reads will see.
        const ResourceEntry entry = group.entry(i);
        const int32_t size = group.size(entry.id);
        group.countPrefix(entry.id);
        try {
            if (size >= 0 && static_cast<uint32_t>(size) <= kLargestRead) {
                std::vector<uint8_t> buffer(static_cast<size_t>(size));
                group.readResource(entry.id, buffer.data(), -1);
                if (stepped < kSteppedBytes && group.seek(entry.id))
                    while (group.readWithRetry(buffer.data(), 7) > 0) {
                    }
                stepped += size;
                group.finishRead();
            }
            if (RMemHandle handle = group.load(entry.id, "fuzz")) {
                RMemUnlockHandle(handle);
                group.release(handle);
            }
            if (RMemHandle handle = group.loadIndexed(i, "fuzz")) {
                RMemUnlockHandle(handle);
                group.release(handle);
            }
        } catch (const EngineError&) {
            group.finishRead();
        }
    }
}

constexpr const char* kRead = "a group of a resource file read";
const FuzzPromises promises{kRead};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const FuzzInput input = startFuzzInput();
    if (!enterFolderWithExternal())
        std::abort();
    static ToolHeap heap(8u << 20);
    if (std::FILE* file = std::fopen("F.HRS", "wb")) {
        std::fwrite(data, 1, size, file);
        std::fclose(file);
    }
    try {
        ResourceFile file("F.HRS", ".\\", "fuzz");
        if (!file.valid())
            return 0;
        for (int16_t g = 0; g < file.entryCount(); ++g) {
            try {
                ResourceContext* group = file.openGroup(file.entry(g).id, "fuzz");
                readGroup(*group);
                fuzzReached(kRead);
                file.closeGroup(group);
            } catch (const EngineError&) {
            }
        }
    } catch (const EngineError&) {
    }
    return 0;
}

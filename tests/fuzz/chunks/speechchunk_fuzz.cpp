// Fuzzes the reader of the speech lines' chunk: an SPCH chunk of arbitrary
// bytes must load or fail with the reader's error, and what it loads must
// keep to the pool of twenty records and the lines' limits.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "media/speech/speech.h"
#include "objects/store/objects.h"
#include "tests/fuzz/fuzzids.h"
#include "tests/fuzz/fuzzsave.h"
#include "tests/fuzz/scratch.h"
#include "tools/lib/toolheap.h"

namespace {

void checkLine(const SpeechTask& task) {
    if (task.sampleCount < 0 || task.sampleCount > kSpeechSampleCount || task.charCount < 0 ||
        task.charCount >= kSpeechTextSize || std::strlen(task.text) > size_t(task.charCount) ||
        !isObjectOrActor(task.speaker) || task.thread < -1 || task.thread > 31)
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const FuzzInput input = startFuzzInput();
    // The chunk is read through a staging block of the game heap.
    static ToolHeap heap{1u << 20};
    // The chunk names speakers by id only.
    const FuzzIds ids(0);
    initSpeechTasks();
    loadFuzzSave(FuzzSave().chunk("SPCH", data, size), loadSpeechTasks);
    int lines = 0;
    for (LinkedList* list : {&speechList.activeList, &speechList.pendingList})
        for (ListNode* node = list->head; node->next; node = node->next, ++lines)
            checkLine(*static_cast<SpeechTask*>(node));
    if (lines + speechList.freeList.count() != kSpeechTaskCount)
        std::abort();
    countFuzzRecords(size_t(lines));
    cleanupSpeechTasks();
    return 0;
}

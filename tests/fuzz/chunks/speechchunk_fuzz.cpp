// Fuzzes the reader of the speech lines' chunk: an SPCH chunk of arbitrary
// bytes must load or fail with the reader's error, and what it loads must
// keep to the pool of twenty records and the lines' limits.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/errors/errors.h"
#include "core/files/savefile.h"
#include "media/speech/speech.h"
#include "objects/store/objects.h"
#include "tests/fuzz/fuzzsave.h"
#include "tests/fuzz/scratch.h"

namespace {

constexpr const char* kFileName = "FUZZ.SAV";

void ignoreText(const char*) {}

// The chunk names speakers by id only: a store of 64 objects and 8 actors,
// never read, makes those ids valid.
constexpr int16_t kObjects = 64;
constexpr int16_t kActors = 8;

void checkLine(const SpeechTask& task) {
    if (task.sampleCount < 0 || task.sampleCount > kSpeechSampleCount || task.charCount < 0 ||
        task.charCount >= kSpeechTextSize || std::strlen(task.text) > size_t(task.charCount) ||
        !isObjectOrActor(task.speaker) || task.thread < -1 || task.thread > 31)
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (!enterScratchFolder())
        std::abort();
    SetMessageHook(ignoreText);
    FuzzSave().chunk("SPCH", data, size).write(kFileName);
    objectCount = kObjects;
    actorCount = kActors;
    initSpeechTasks();
    try {
        SaveGameReader reader{std::string(kFileName)};
        uint32_t id, chunkSize;
        if (reader.seekFirstChunk(id, chunkSize))
            loadSpeechTasks(reader);
    } catch (const SaveGameReadError&) {
    } catch (const EngineError&) {
    }
    int lines = 0;
    for (LinkedList* list : {&speechList.activeList, &speechList.pendingList})
        for (ListNode* node = list->head; node->next; node = node->next, ++lines)
            checkLine(*static_cast<SpeechTask*>(node));
    if (lines + speechList.freeList.count() != kSpeechTaskCount)
        std::abort();
    cleanupSpeechTasks();
    objectCount = 0;
    actorCount = 0;
    return 0;
}

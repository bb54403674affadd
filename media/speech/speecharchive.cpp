// The speech lines in the game state: the pool's new-game set-up and
// tear-down, and chunk SPCH, which holds the active lines and then the
// pending ones. A loaded line has not started, so the current one is shown
// anew from its start with its voice queued again.
#include "core/files/archive.h"
#include "core/files/savefile.h"
#include "core/panels/panel.h"
#include "media/speech/speech.h"
#include "script/threads.h"

namespace {

constexpr const char* kBufferFailure = "Unable to allocate speech task archive buffer";

template <class Visit>
void eachSavedTask(Visit visit) {
    for (LinkedList* list : {&speechList.activeList, &speechList.pendingList})
        for (ListNode* node = list->head; node->next; node = node->next)
            visit(*static_cast<SpeechTask*>(node));
}

// One line: its counts, size, colours, speaker, thread and flags, then its
// voice ids and its text. A line beyond the pool's or a line's limits, or
// naming no speaker or thread, is damage. It is saved as not yet started.
void describeLine(ChunkIO& io, SpeechTask& task) {
    io.field(task.sampleCount);
    io.field(task.charCount);
    io.field(task.reserved);
    io.field(task.width);
    io.field(task.height);
    io.field(task.penColor);
    io.field(task.outlineColor);
    task.speaker = io.ref(FieldKind::Thing, task.speaker);
    task.thread = io.ref(FieldKind::Thread, task.thread, int16_t{-1});
    auto flags = static_cast<uint16_t>(task.speechFlags & ~kSpeakStarted);
    io.field(flags);
    if (io.reading()) {
        task.speechFlags = flags;
        io.require(io.ok() && task.sampleCount >= 0 && task.sampleCount <= kSpeechSampleCount &&
                   task.charCount >= 0 && task.charCount < kSpeechTextSize &&
                   isObjectOrActor(task.speaker) && task.thread >= -1 &&
                   task.thread < kThreadCount);
    }
    for (int i = 0; i < task.sampleCount; ++i)
        io.field(task.sampleID[i]);
    io.bytes(task.text, size_t(task.charCount));
}

// Reads one line whole, then puts it in a free record of the pool: a line
// cut short takes none.
void loadLine(ChunkIO& io) {
    SpeechTask loaded{};
    describeLine(io, loaded);
    io.require(io.ok());
    SpeechTask* task = speechList.takeFree();
    io.require(task != nullptr);
    const ListNode links = *task;
    *task = loaded;
    static_cast<ListNode&>(*task) = links;
    task->text[task->charCount] = '\0';
    task->response = 0;
    if (task->speechFlags & kSpeakActive)
        task->activate();
}

// Back to a pool of free records, giving back a lock of the interface.
void resetSpeechTasks() {
    clearSpeechDisplay();
    if (speechList.lockHeld)
        lockUI(false);
    speechList.reset();
}

}  // namespace

void initSpeechTasks() {
    speechList.lockHeld = 0;
    resetSpeechTasks();
}

void cleanupSpeechTasks() {
    resetSpeechTasks();
}

void saveSpeechTasks(SaveGameWriter& writer) {
    saveChunk(writer, chunkId("SPCH"), kBufferFailure, [](ChunkIO& io) {
        uint16_t count = 0;
        eachSavedTask([&](const SpeechTask&) { ++count; });
        io.field(count);
        eachSavedTask([&](SpeechTask& task) { describeLine(io, task); });
    });
}

void loadSpeechTasks(SaveGameReader& saveGame) {
    resetSpeechTasks();
    if (saveGame.getChunkSize() == 0)
        return;
    loadChunk(saveGame, ArchiveBuffer::kAnySize, kBufferFailure, [](ChunkIO& io) {
        uint16_t count = 0;
        io.field(count);
        io.require(io.ok() && count <= kSpeechTaskCount);
        for (uint16_t i = 0; i < count; ++i)
            loadLine(io);
    });
}

// The speech lines in the game state: the pool's new-game set-up and
// tear-down, and chunk SPCH, which holds the active lines and then the
// pending ones. A loaded line has not started, so the current one is shown
// anew from its start with its voice queued again.
#include <cstring>

#include "core/files/archive.h"
#include "core/files/bytestream.h"
#include "core/files/savefile.h"
#include "core/panels/panel.h"
#include "media/speech/speech.h"
#include "script/threads.h"

namespace {

constexpr const char* kBufferFailure = "Unable to allocate speech task archive buffer";
constexpr uint32_t kRecordHeader = 22;

uint32_t recordSize(const SpeechTask& task) {
    return kRecordHeader + 4u * uint32_t(task.sampleCount) + uint32_t(task.charCount);
}

template <class Visit>
void eachSavedTask(Visit visit) {
    for (LinkedList* list : {&speechList.activeList, &speechList.pendingList})
        for (ListNode* node = list->head; node->next; node = node->next)
            visit(*static_cast<SpeechTask*>(node));
}

void putTask(ByteWriter& out, const SpeechTask& task) {
    out.u16(uint16_t(task.sampleCount));
    out.u16(uint16_t(task.charCount));
    out.u32(uint32_t(task.reserved));
    out.u16(uint16_t(task.width));
    out.u16(uint16_t(task.height));
    out.u16(uint16_t(task.penColor));
    out.u16(uint16_t(task.outlineColor));
    out.u16(task.speaker);
    out.u16(uint16_t(task.thread));
    out.u16(uint16_t(task.speechFlags & ~kSpeakStarted));
    for (int i = 0; i < task.sampleCount; ++i)
        out.u32(task.sampleID[i]);
    out.bytes(task.text, size_t(task.charCount));
}

// Reads one record into a free one; a record beyond the pool's, the
// chunk's or a line's limits, or naming no speaker or thread, is damage.
void getTask(ByteReader& in) {
    const int16_t samples = in.s16();
    const int16_t chars = in.s16();
    const auto reserved = int32_t(in.u32());
    const int16_t width = in.s16(), height = in.s16();
    const int16_t penColor = in.s16(), outlineColor = in.s16();
    const ObjectID speaker = in.u16();
    const int16_t thread = in.s16();
    const uint16_t flags = in.u16();
    if (!in.ok() || samples < 0 || samples > kSpeechSampleCount || chars < 0 ||
        chars >= kSpeechTextSize || in.remaining() < 4u * uint32_t(samples) + uint32_t(chars) ||
        !isObjectOrActor(speaker) || thread < -1 || thread >= kThreadCount)
        badSavedChunk();
    SpeechTask* task = speechList.takeFree();
    if (!task)
        badSavedChunk();
    task->sampleCount = samples;
    task->charCount = chars;
    task->reserved = reserved;
    task->width = width;
    task->height = height;
    task->penColor = penColor;
    task->outlineColor = outlineColor;
    task->speaker = speaker;
    task->thread = thread;
    task->speechFlags = flags;
    task->response = 0;
    for (int i = 0; i < samples; ++i)
        task->sampleID[i] = in.u32();
    in.bytes(task->text, size_t(chars));
    task->text[chars] = '\0';
    if (flags & kSpeakActive)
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
    uint32_t size = 2;
    uint16_t count = 0;
    eachSavedTask([&](const SpeechTask& task) {
        size += recordSize(task);
        ++count;
    });
    ArchiveBuffer buffer(size, kBufferFailure);
    ByteWriter out = buffer.writer();
    out.u16(count);
    eachSavedTask([&](const SpeechTask& task) { putTask(out, task); });
    buffer.put(writer, chunkId("SPCH"), out);
}

void loadSpeechTasks(SaveGameReader& saveGame) {
    resetSpeechTasks();
    ArchiveBuffer buffer(saveGame, ArchiveBuffer::kAnySize, kBufferFailure);
    if (buffer.size() == 0)
        return;
    ByteReader in = buffer.reader();
    const uint16_t count = in.u16();
    if (!in.ok() || count > kSpeechTaskCount)
        badSavedChunk();
    for (uint16_t i = 0; i < count; ++i)
        getTask(in);
    if (in.remaining() != 0)
        badSavedChunk();
}

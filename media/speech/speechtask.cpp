// The pool of speech lines: its three lists, the records' life from free to
// pending to active, and what a line holds.
#include <cstdio>
#include <cstring>

#include "actors/record/actor.h"
#include "media/speech/speech.h"
#include "objects/neighbours/actors.h"
#include "world/neighbours/actors.h"
#include "world/sprites/appearance.h"

// The lists link the records themselves through their ListNode part, so a record must keep its
// links when its contents are overwritten, as loadLine does.
SpeechTaskList speechList;

namespace {

// Byte 11 of an actor's colour scheme, plus 9, is the colour of its lines.
constexpr int16_t kSchemeColorBase = 9;

int16_t speakerColor(GameObject* speaker) {
    // The centre actor is tested first, so its lines have the fixed colour whatever its scheme
    // says.
    if (speaker == getCenterActor())
        return kSpeechCenterColor;
    if (Actor* a = asActor(speaker)) {
        uint8_t colour;
        if (const ActorAppearance* look = actorAppearance(a);
            look && look->schemes().speechByte(a->colorScheme, colour))
            return int16_t(colour + kSchemeColorBase);
    }
    // Objects that are not actors end here, and so do actors without an appearance or a speech
    // byte.
    return kSpeechPlainColor;
}

}  // namespace

RES_ID speechSampleID(int32_t n) {
    if (n < 1 || n > 9999)
        return 0;
    // Four digits and the terminator; the range check above keeps the number within them.
    char digits[5];
    std::snprintf(digits, sizeof digits, "%4.4d", int(n));
    // Adding 17 turns "0" to "9" into "A" to "J", so 9999 gives J999.
    return MAKE_ID(char(digits[0] + 17), digits[1], digits[2], digits[3]);
}

bool SpeechTask::appendText(const char* newText, int32_t sampleNumber) {
    const size_t length = std::strlen(newText);
    // The terminator needs a place too: after 500 characters 11 more fit, 12 do not. A full sample
    // list refuses even a text that brings no sample.
    if (charCount + length >= kSpeechTextSize || sampleCount >= kSpeechSampleCount)
        return false;
    // Copies the terminator as well; the next append starts on top of it.
    std::memcpy(text + charCount, newText, length + 1);
    charCount = int16_t(charCount + length);
    if (const RES_ID id = speechSampleID(sampleNumber))
        sampleID[sampleCount++] = id;
    return true;
}

void SpeechTask::activate() {
    // A record has one set of links, so it must leave its present list before it joins another.
    ListNode::remove(this);
    speechList.activeList.addTail(this);
    // The flag is saved with the line and tells loadLine to activate it again.
    speechFlags |= kSpeakActive;
}

// Only the links are rebuilt and the records' contents stay. A held interface lock must be given
// back before this, as resetSpeechTasks does, since the mark of it is cleared here.
void SpeechTaskList::reset() {
    activeList.clear();
    pendingList.clear();
    freeList.clear();
    for (SpeechTask& task : records)
        freeList.addTail(&task);
    lockHeld = 0;
}

// The record still holds its last line's fields; newSpeech or loadLine fills them in.
SpeechTask* SpeechTaskList::takeFree() {
    auto* task = static_cast<SpeechTask*>(freeList.removeHead());
    if (task)
        pendingList.addTail(task);
    return task;
}

SpeechTask* SpeechTaskList::newSpeech(ObjectID speakerID, uint16_t flags) {
    GameObject* speaker = GameObject::objectAddress(speakerID);
    // Tested before a record is taken, so a refusal leaves the pool as it was.
    if (speaker->world() != currentWorld)
        return nullptr;
    SpeechTask* task = takeFree();
    if (!task)
        return nullptr;
    task->sampleCount = 0;
    task->charCount = 0;
    task->text[0] = '\0';
    task->width = task->height = 0;
    task->penColor = speakerColor(speaker);
    task->outlineColor = kSpeechOutlineColor;
    task->speaker = speakerID;
    task->thread = -1;
    // The other flags record the line's progress and are set as it goes, so a caller cannot preset
    // them.
    task->speechFlags = uint16_t(flags & (kSpeakNoAnimate | kSpeakLock));
    task->response = 0;
    return task;
}

SpeechTask* SpeechTaskList::findSpeech(ObjectID speakerID) {
    // The node without a next is the list's end mark, not a record.
    for (ListNode* node = pendingList.head; node->next; node = node->next) {
        auto* task = static_cast<SpeechTask*>(node);
        if (task->speaker == speakerID)
            return task;
    }
    return nullptr;
}

SpeechTask* SpeechTaskList::current() {
    return activeList.head->next ? static_cast<SpeechTask*>(activeList.head) : nullptr;
}

int16_t SpeechTaskList::activeCount() const {
    return int16_t(activeList.count());
}

// Works from either list, but tells no waiting thread; endSpeech delivers the result first.
void SpeechTaskList::release(SpeechTask* task) {
    ListNode::remove(task);
    freeList.addTail(task);
}

// Speech lines: what objects and actors say. Scripts build a line in a record
// of the pool (text, voice samples, response choices after "@"), then make it
// active; the speech service shows the first active line as a text image over
// the speaker in the map view, plays its voice at the speaker and keeps it up
// until the voice ends, its reading time runs out or the player picks one of
// its choices, and gives the choice to the script thread that waits for it.
// The pool is part of the saved game (chunk SPCH).
#pragma once

#include <cstdint>

#include "core/memory/lists.h"
#include "core/resources/resfile.h"
#include "objects/store/objects.h"

struct gEvent;
class SaveGameReader;
class SaveGameWriter;

enum SpeechFlags : uint16_t {
    kSpeakNoAnimate = 0x01,  // the speaker makes no talking gestures
    kSpeakVoiced = 0x02,     // its samples were queued
    kSpeakActive = 0x04,     // in the active list
    kSpeakStarted = 0x08,    // it is the current line and has its image
    kSpeakLock = 0x10,       // locks the user interface while it is current
};

constexpr int kSpeechSampleCount = 50;
constexpr int kSpeechTextSize = 512;
constexpr int kSpeechTaskCount = 20;
// The palette indices of the text: its outline, the centre actor's lines,
// those of other speakers, and the response choices.
constexpr int16_t kSpeechOutlineColor = 24;
constexpr int16_t kSpeechCenterColor = 12;
constexpr int16_t kSpeechPlainColor = 13;
constexpr int16_t kSpeechChoiceColor = 10;

struct SpeechTask : ListNode {
    int16_t sampleCount;
    int16_t charCount;
    int32_t reserved;  // never set; saved and loaded as it is
    int16_t width, height;
    int16_t penColor, outlineColor;
    StoredID speaker;
    Stored<int16_t> thread;  // the script thread that waits for the response, -1 none
    uint16_t speechFlags;
    // The voice ids; while the line plays a 0 follows the last.
    RES_ID sampleID[kSpeechSampleCount + 1];
    char text[kSpeechTextSize];
    int16_t response;  // the choice clicked, 0 none

    // Appends a text and, for a sample number of 1 to 9999, its voice sample;
    // false, adding nothing, when the text would reach 512 characters or the
    // line holds 50 samples already.
    bool appendText(const char* newText, int32_t sampleNumber);
    // From the pending list to the tail of the active list.
    void activate();
};

class SpeechTaskList {
public:
    // All records free, no lock held.
    void reset();
    // A pending record for a speaker of the current world, at the pending
    // list's tail; null when the speaker is elsewhere or no record is free.
    SpeechTask* newSpeech(ObjectID speakerID, uint16_t flags);
    // The first pending record of a speaker, or null.
    SpeechTask* findSpeech(ObjectID speakerID);
    // The line on screen or next up: the head of the active list.
    SpeechTask* current();
    // The number of active lines.
    int16_t activeCount() const;
    // Gives a record back to the free list.
    void release(SpeechTask* task);
    // A free record put in the pending list, or null (the archive's loading).
    SpeechTask* takeFree();

    LinkedList activeList;
    LinkedList pendingList;
    LinkedList freeList;
    SpeechTask records[kSpeechTaskCount];
    uint8_t lockHeld = 0;  // the speech service holds a user-interface lock
};

extern SpeechTaskList speechList;

// The resource id of voice sample n of the voice group: its four decimal
// digits with the first turned into a letter, 1 is A001 and 2345 C345. Only
// 1 to 9999 have one; other numbers give 0.
RES_ID speechSampleID(int32_t n);

// The service of the current line, skipping it, its lines of text on screen,
// and the response area's mouse handler.
void updateSpeech();
void skipSpeech();
int16_t speechTextLines();
void speechMouseHandler(gEvent& event);
// The end of a line: its thread gets the response, or 0 when it was not the
// current line; the record goes free.
void endSpeech(SpeechTask* task);
// Drops the current line's image and tables (the pool's reset).
void clearSpeechDisplay();
// Every line of a speaker that is being deleted or used again ends, as a
// line cut short does: no later line is spoken by the record's next use.
void forgetSpeaker(ObjectID gone);

// The game state of speech: the speech lines (SPCH).
void initSpeechTasks();
void saveSpeechTasks(SaveGameWriter& writer);
void loadSpeechTasks(SaveGameReader& saveGame);
void cleanupSpeechTasks();

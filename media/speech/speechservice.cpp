// The speech service: once a display frame it starts the line at the head
// of the active list (its reading time, its voice, its text image, the
// speaker's gestures), draws the image into the map view over the speaker,
// and ends the line when it is done; and the player's ways to cut it short or
// pick one of its choices.
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "actors/record/actor.h"
#include "core/files/settings.h"
#include "core/graphics/drawport.h"
#include "core/graphics/font.h"
#include "core/panels/gevent.h"
#include "core/panels/panel.h"
#include "core/services/display.h"
#include "core/time/gameclock.h"
#include "media/front/audiofront.h"
#include "media/speech/speech.h"
#include "media/speech/speechimage.h"
#include "media/speech/speechwrap.h"
#include "motion/input/mapviewinput.h"
#include "motion/motion.h"
#include "objects/grabinfo.h"
#include "screens/playscreen.h"
#include "script/threads.h"
#include "world/view/mapview.h"

namespace {

// The reading time: a second, and two ticks a character.
constexpr uint32_t kReadingTicks = 72;
constexpr int16_t kFirstWrapWidth = 380;
constexpr int16_t kSecondWrapWidth = 420;
constexpr int16_t kMostLinesAtFirstWidth = 3;
// The image's place: above the speaker's head, within the view's margins.
constexpr int16_t kHeadHeight = 80;
constexpr int16_t kViewMargin = 8;
constexpr int16_t kRightEdge = 428;
constexpr int16_t kBottomMargin = 50;

// The current line's image, its layout, its reading countdown and its place
// in the map view.
struct SpeechDisplay {
    gDrawPort port;
    SpeechLayout layout;
    Countdown reading;
    Point16 position = {0, 0};
};

SpeechDisplay display;

GameObject* speakerOf(const SpeechTask& task) {
    return GameObject::objectAddress(task.speaker);
}

// Where the image goes, from the speaker's point in the view; false when the
// speaker is out of view.
bool placeImage(const SpeechTask& task) {
    Point16 speaker, centre;
    tileToScreenCoords(speakerOf(task)->getWorldCoords(), speaker);
    tileToScreenCoords(viewCenterPoint, centre);
    if (std::abs(centre.x - speaker.x) >= mapViewRect.width / 2 ||
        std::abs(centre.y - speaker.y) >= mapViewRect.height / 2)
        return false;
    // An image wider than the room between the margins keeps to the left one.
    const int x = std::min(speaker.x - task.width / 2, kRightEdge - task.width);
    const int y = std::min(speaker.y - task.height - kHeadHeight,
                           mapViewRect.height - kBottomMargin - task.height);
    display.position = {int16_t(std::max<int>(x, kViewMargin)),
                        int16_t(std::max<int>(y, mapViewRect.y + kViewMargin))};
    return true;
}

bool isDone(const SpeechTask& task, bool choices) {
    bool done = (task.speechFlags & kSpeakVoiced) ? !isVoiceQueued(task.sampleID[0])
                                                  : task.response != 0 || display.reading.expired();
    if (choices && display.layout.choiceCount > 0 && task.response == 0)
        done = false;
    return done;
}

void setSpeechLock(bool lock) {
    lockUI(lock);
    speechList.lockHeld = lock;
}

void enableResponses(bool on) {
    if (speakButtonControls)
        speakButtonControls->enable(on);
}

// What the line's choices, or its lock, ask of the interface.
void holdInterface(const SpeechTask& task) {
    if (display.layout.choiceCount > 0) {
        mouseInfo.setIntent(intentPlain);
        enableResponses(true);
        if (speechList.lockHeld)
            setSpeechLock(false);
    } else if ((task.speechFlags & kSpeakLock) && !speechList.lockHeld) {
        releaseMapViewMouse();
        setSpeechLock(true);
    } else if (speechList.lockHeld && !(task.speechFlags & kSpeakLock)) {
        setSpeechLock(false);
    }
}

void startTalking(const SpeechTask& task) {
    if (task.speechFlags & kSpeakNoAnimate)
        return;
    Actor* a = asActor(speakerOf(task));
    if (a && !a->isDead() && !(a->objectFlags & isMoving))
        MotionTask::talk(a);
}

// Starts the line: without an image when its speaker is out of view or there
// is no memory for it, and the line then ends at once.
void startSpeech(SpeechTask& task) {
    task.speechFlags |= kSpeakStarted;
    display.reading.start(2u * uint32_t(task.charCount) + kReadingTicks);
    gDrawPort& port = display.port;
    port.setFont(&speechFont);
    port.setStyle(kTextThickOutline);
    port.setColor(uint8_t(task.penColor));
    port.setOutlineColor(uint8_t(task.outlineColor));
    port.setMode(kDrawTransparent);

    SpeechLayout& layout = display.layout;
    const auto length = int16_t(strnlen(task.text, task.charCount));
    if (wrapSpeech(speechFont, task.text, length, kFirstWrapWidth, false, layout) >
        kMostLinesAtFirstWidth)
        wrapSpeech(speechFont, task.text, length, kSecondWrapWidth, false, layout);
    task.width = speechImageWidth(layout.widest());
    if (!placeImage(task)) {
        layout = {};
        return;
    }

    task.speechFlags &= uint16_t(~kSpeakVoiced);
    if (task.sampleCount > 0) {
        task.sampleID[task.sampleCount] = 0;
        if (queueVoicesAt(task.sampleID, speakerOf(task)->getWorldLocation()))
            task.speechFlags |= kSpeakVoiced;
    }
    const bool choicesOnly = !settings.speechText && (task.speechFlags & kSpeakVoiced);
    wrapSpeech(speechFont, task.text, length, task.width, choicesOnly, layout);
    task.height = speechImageHeight(layout.lineCount);
    if (!drawSpeechImage(port, task, layout)) {
        layout = {};
        return;
    }
    holdInterface(task);
    startTalking(task);
}

// The image goes into the map view's buffer, which lies the scroll's fine
// offset to the right of the view.
void drawImage(const SpeechTask& task) {
    if (display.layout.choiceCount == 0 && !placeImage(task))
        return;
    if (!tileDrawMap)
        return;
    gDrawPort view;
    view.setMap(tileDrawMap);
    view.setMode(kDrawTransparent);
    view.bltPixels(*display.port.map, 0, 0, int16_t(display.position.x + (tileScroll.x & 31)),
                   display.position.y, task.width, task.height);
}

// The choice under a point of the screen: walking the segments over the
// widths of the lines before the point's line and the part of its own line
// left of it. 0 for the spoken part or outside the text.
int16_t responseAt(const SpeechTask& task, Point16 pointer) {
    const SpeechLayout& layout = display.layout;
    const int x = pointer.x - display.position.x - mapViewRect.x;
    const int y = pointer.y - display.position.y - mapViewRect.y;
    if (y < 0 || x < 0 || layout.choiceCount == 0)
        return 0;
    const int line = y / speechLineHeight();
    if (line >= layout.lineCount)
        return 0;
    const int margin = (task.width - layout.lines[line].width) / 2;
    if (x < margin || x > task.width - margin)
        return 0;
    int r = x - margin;
    for (int i = 0; i < line; ++i)
        r += layout.lines[i].width;
    for (int s = 0; s < layout.segmentCount; ++s) {
        r -= layout.segments[s].width;
        if (r < 0)
            return int16_t(s);
    }
    return 0;
}

}  // namespace

void clearSpeechDisplay() {
    display.port.freeMap();
    display.layout = {};
    enableResponses(false);
}

void endSpeech(SpeechTask* task) {
    if (task == speechList.current()) {
        if (!isDone(*task, false))
            playVoiceByID(0);
        deliverThreadResult(task->thread, task->response);
        clearSpeechDisplay();
        if (!(task->speechFlags & kSpeakNoAnimate)) {
            if (Actor* a = asActor(speakerOf(*task)))
                if (MotionTask* motion = actorMoveTask(a))
                    motion->finishTalking();
        }
    } else {
        deliverThreadResult(task->thread, 0);
    }
    speechList.release(task);
}

void forgetSpeaker(ObjectID gone) {
    for (LinkedList* list : {&speechList.activeList, &speechList.pendingList}) {
        for (ListNode* node = list->head; node->next;) {
            auto* task = static_cast<SpeechTask*>(node);
            node = node->next;
            if (task->speaker == gone)
                endSpeech(task);
        }
    }
}

void updateSpeech() {
    SpeechTask* task = speechList.current();
    if (!task) {
        if (speechList.lockHeld)
            setSpeechLock(false);
        return;
    }
    if (!(task->speechFlags & kSpeakStarted))
        startSpeech(*task);
    if (!display.port.map) {
        endSpeech(task);
        return;
    }
    drawImage(*task);
    if (isDone(*task, true))
        endSpeech(task);
}

void skipSpeech() {
    SpeechTask* task = speechList.current();
    if (!task)
        return;
    display.reading.start(0);
    if (task->speechFlags & kSpeakVoiced)
        playVoiceByName(nullptr);
}

int16_t speechTextLines() {
    return display.layout.lineCount;
}

void speechMouseHandler(gEvent& event) {
    if (event.eventType == eventHit) {
        if (SpeechTask* task = speechList.current())
            task->response = responseAt(*task, event.mouse);
    } else if (event.eventType == eventMove || event.eventType == eventDrag) {
        const bool inside = mapViewRect.contains(event.mouse);
        if (inside != bool(mouseInfo.pointerInView)) {
            mouseInfo.pointerInView = inside;
            mouseInfo.updatePointerImage();
        }
    }
}

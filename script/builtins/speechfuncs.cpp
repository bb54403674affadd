// The built-ins of speech: an object's or actor's line built from script
// strings and voice samples, started at once or left to be added to, and
// the number of lines waiting to be spoken.
#include "actors/record/actor.h"
#include "media/speech/speech.h"
#include "script/builtinargs.h"
#include "script/builtins/globalbuiltins.h"
#include "script/builtins/objectbuiltins.h"
#include "script/builtins/scripttext.h"
#include "script/threads.h"

namespace {

// The say flags of scripts.
enum SayFlags : int16_t {
    kSayMore = 0x01,       // the line stays pending for further calls
    kSayNoAnimate = 0x02,  // the speaker makes no gestures
    kSayWait = 0x04,       // the thread sleeps until the line is spoken
    kSayLock = 0x08,       // the line locks the user interface
};

// Text for formatted speech is cut to this size.
constexpr size_t kFormattedSize = 256;

// The speaker of a speech built-in; null for an actor whose vitality is 0 or
// less, who says nothing.
GameObject* speaker() {
    GameObject* self = builtinSelf();
    const Actor* a = asActor(self);
    return a && a->isDead() ? nullptr : self;
}

}  // namespace

int16_t scriptObjSay(int16_t* args) {
    GameObject* self = speaker();
    const int count = builtinArgCount();
    if (!self)
        return 0;
    const int16_t flags = count > 0 ? args[0] : int16_t(0);
    SpeechTask* task = speechList.findSpeech(self->thisID());
    if (!task)
        task = speechList.newSpeech(self->thisID(),
                                    uint16_t(((flags & kSayNoAnimate) ? kSpeakNoAnimate : 0) |
                                             ((flags & kSayLock) ? kSpeakLock : 0)));
    if (!task)
        return 0;
    for (int i = 1; i + 1 < count; i += 2)
        task->appendText(builtinString(args[i + 1]), args[i]);
    if (flags & kSayMore)
        return 0;
    if (flags & kSayWait) {
        waitForWakeUp(*currentThread);
        task->thread = threadID(currentThread);
    }
    task->activate();
    return 0;
}

int16_t scriptObjSayFormatted(int16_t* args) {
    GameObject* self = speaker();
    SpeechTask* task = self ? speechList.findSpeech(self->thisID()) : nullptr;
    if (!task)
        return 0;
    char text[kFormattedSize];
    formatBuiltinText(text, sizeof text, args, 0);
    task->appendText(text, 0);
    return 1;
}

int16_t scriptSpeechListQuery(int16_t*) {
    return speechList.activeCount();
}

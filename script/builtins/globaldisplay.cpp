// The global built-ins of the display, the tile cycles, the world-step pause,
// the interface lock and placed sounds.
#include "core/errors/errors.h"
#include "core/panels/panel.h"
#include "core/services/display.h"
#include "motion/input/mapviewinput.h"
#include "script/builtinargs.h"
#include "script/builtins/globalbuiltins.h"
#include "world/display/vpal.h"
#include "world/map/tilecycles.h"
#include "world/neighbours/sound.h"
#include "world/view/mapview.h"
#include "world/view/tilemode.h"

#undef VERIFY_MODULE
#define VERIFY_MODULE "vaskfunc"

namespace {

// The cycle that a script names by index, as a reference into cycleList, so callers change the
// live record. The index is signed, hence the check at both ends; a missing list fails the same
// check.
TileCycle& cycleArg(int16_t index) {
    VERIFY_TEXT(cycleList != nullptr && index >= 0 && index < cycleCount, "args[ 0 ] < cycleCount");
    return cycleList[index];
}

}  // namespace

// Only an argument of 0 blacks out the display; with another value the call does nothing.
int16_t scriptDisplayReset(int16_t* args) {
    if (args[0] == 0)
        blackOutDisplay();
    return 0;
}

int16_t scriptSetTileCycleRate(int16_t* args) {
    // The rate keeps only the low byte of the word: 260 would set a rate of 4.
    cycleArg(args[0]).rate = static_cast<uint8_t>(args[1]);
    return 0;
}

int16_t scriptSetTileCycleFrame(int16_t* args) {
    TileCycle& cycle = cycleArg(args[0]);
    const auto frame = static_cast<uint8_t>(args[1]);
    // The frame picks the tile that the cycle shows: it must be one of its own.
    VERIFY_TEXT(frame < cycle.frameCount, "frame < cycle.frameCount");
    // The count starts over with the new frame, so that what was counted towards the previous one
    // does not carry over.
    cycle.counter = 0;
    cycle.currentFrame = frame;
    return 0;
}

// Sets the global pause of the world steps: a nonzero word is stored as 1, and the pause lasts
// until something sets the flag back to 0.
int16_t scriptSetControlFlag(int16_t* args) {
    worldStepSuspended = args[0] != 0 ? 1 : 0;
    return 0;
}

int16_t scriptLockUI(int16_t* args) {
    // The map view lets go of the mouse before the lock changes, on unlocking as well as on
    // locking.
    releaseMapViewMouse();
    lockUI(args[0] != 0);
    return 0;
}

int16_t scriptRedrawMap(int16_t*) {
    drawMainDisplay();
    return 0;
}

int16_t scriptDisplaySuspend(int16_t*) {
    fadeDisplayOut();
    return 0;
}

int16_t scriptDisplayResume(int16_t*) {
    fadeDisplayIn();
    return 0;
}

// Words 1 to 3 are the coordinates. A string that parses to sound 0 plays nothing and is no error.
int16_t scriptPlaySoundAt(int16_t* args) {
    const uint32_t sound = parseSoundID(builtinString(args[0]));
    if (sound != 0)
        playSoundAt(sound, {{args[1], args[2], args[3]}, Nothing});
    return 0;
}

// The object is looked up only when there is a sound to play, so a bad id passes unnoticed with
// sound 0 and is fatal otherwise. The sound is placed by the object's world location at the time
// of the call.
int16_t scriptPlaySoundAtObject(int16_t* args) {
    const uint32_t sound = parseSoundID(builtinString(args[0]));
    if (sound != 0) {
        const GameObject* go = GameObject::objectAddress(static_cast<ObjectID>(args[1]));
        VERIFY_TEXT(go != nullptr, "go!=NULL");
        playSoundAt(sound, go->getWorldLocation());
    }
    return 0;
}

// The palette the map asks for: the day and night on the outdoor map, the
// noon palette everywhere else, and the fades of the whole display to black
// and back.
#include <cstring>

#include "core/gamemode.h"
#include "core/panels/windows/dialog.h"
#include "core/platform/host.h"
#include "core/platform/machine.h"
#include "core/services/screens.h"
#include "core/time/calender.h"
#include "core/time/gameclock.h"
#include "world/display/display.h"
#include "world/display/vpal.h"
#include "world/neighbours/screens.h"
#include "world/neighbours/sound.h"
#include "world/view/mapview.h"

namespace {

constexpr int32_t kLightSteps = 12;
constexpr int32_t kDayNightFadeTicks = 100;
constexpr int32_t kDisplayFadeTicks = 20;

// While a dialog is open the palette stands still, fades included.
bool isDialogModeOnStack() {
    GameMode* stack[GameMode::kMaxDepth];
    const int depth = GameMode::saveStack(stack);
    for (int i = 0; i < depth; ++i)
        if (stack[i] == &dialogMode)
            return true;
    return false;
}

// Day and night fall on the outdoor map, map 0, alone.
const uint8_t* mapPalette() {
    return currentMapNum == 0 ? dayNightPalette : static_cast<const uint8_t*>(*noonPalette);
}

uint64_t hostMicros() {
    host::Host* machine = host::current();
    return machine ? machine->clockMicros() : 0;
}

// Runs the fade just started to its end, waiting on the game clock and
// giving the host its turns meanwhile, so that its clock moves on and with
// it the game clock. A game clock that stands still (paused, or a host clock
// that does not move) could never end the fade: it then ends at once.
void runFadeToEnd() {
    while (fadeStep()) {
        const uint64_t before = hostMicros();
        if (gameTime.paused() || !host::current()) {
            finishFade();
            return;
        }
        endHostPass(false);
        if (hostMicros() == before) {
            finishFade();
            return;
        }
    }
}

}  // namespace

void updateDayNightPalette() {
    // Before tower step 27 there are no palettes to follow the day with.
    if (!noonPalette || isDialogModeOnStack())
        return;
    setMusicDaylight(calender.isDaylight());
    const int32_t level = calender.lightLevel(kLightSteps);
    if (level != lastLightLevel) {
        lastLightLevel = level;
        blendPalettes(dayNightPalette, static_cast<const uint8_t*>(*midnightPalette),
                      static_cast<const uint8_t*>(*noonPalette), level, kLightSteps);
        if (currentMapNum == 0)
            startFade(dayNightPalette, kDayNightFadeTicks);
    }
    // A map change switches the palette at once, without a fade.
    if (!fadeStep() && std::memcmp(currentPalette, mapPalette(), kPaletteBytes) != 0)
        setPalette(mapPalette());
}

void fadeDisplayOut() {
    if (++fadeOutNest != 1)
        return;
    startFade(static_cast<const uint8_t*>(*darkPalette), kDisplayFadeTicks);
    runFadeToEnd();
    refreshFullScreen();
    blankScreen();
    suspendPaletteWrites();
}

void fadeDisplayIn() {
    // A fade-in without its fade-out would leave the count below 0, and the
    // next fade-out would not hide the display.
    if (fadeOutNest == 0 || --fadeOutNest != 0)
        return;
    enableUIDrawing();
    updateMainDisplay();
    refreshDisplay();
    resumePaletteWrites();
    startFade(mapPalette(), kDisplayFadeTicks);
    runFadeToEnd();
}

/*
 * Plays the full-screen videos: the opening pair and the ending a script asked for. Both run
 * between enterFullScreenVideo() and leaveFullScreenVideo(), which save and restore the palette,
 * the pointer and the sound. videoSkipRequested ties the steps together: locateVideos() clears it,
 * then sets it when the videos are off or cannot be read, and a sequence that finds it set goes
 * straight to its closing steps.
 */
#include "media/video/videoseq.h"

#include <cstdio>
#include <string>

#include "core/errors/msgout.h"
#include "core/files/settings.h"
#include "core/gamemode.h"
#include "core/inputq.h"
#include "core/mainloop.h"
#include "core/panels/gpointer.h"
#include "core/platform/dospath.h"
#include "core/services/display.h"
#include "media/video/video.h"
#include "world/display/display.h"
#include "world/display/vpal.h"
#include "world/map/tilebanks.h"
#include "world/neighbours/screens.h"
#include "world/neighbours/sound.h"

namespace {

constexpr int kVideoCdRequired = 24;
constexpr const char* kLogoVideo = "MOLBERY.SMK";
constexpr const char* kIntroVideo = "INTRO.SMK";

bool readable(const std::string& path) {
    std::FILE* file = dosOpen(path, "rb");
    if (file == nullptr)
        return false;
    std::fclose(file);
    return true;
}

void enterFullScreenVideo() {
    stopAudioForVideo();
    pointer.hide();
    savePalette();
    blankScreen();
    setDisplayFlags(kDisplayVideo, 0);
    beginVideoDisplay();
    waitForInputRelease();
    flushInput();
    // Cleared last, so that a skip set before or during the steps above does not end the first
    // video.
    videoSkipRequested = 0;
}

void leaveFullScreenVideo() {
    // Closing comes first: a skipped video is still open here, and closing one blacks out the
    // palette that restorePalette() brings back below.
    abortVideo();
    endVideoDisplay();
    setDisplayFlags(kDisplayVideo, 1);
    blankScreen();
    restorePalette();
    restoreAudioAfterVideo();
    pointer.show();
    flushInput();
}

// Plays one video until it ends or is skipped; a skipped one stays open until
// the next video or the leaving closes it. A video that fails to start counts
// as skipped when `skipOnFailure`.
void playFullScreenVideo(const char* name, bool skipOnFailure) {
    playVideo(name, 0, 0);
    if (!serviceVideo()) {
        if (skipOnFailure) {
            abortVideo();
            videoSkipRequested = 1;
        }
        return;
    }
    while (serviceVideo()) {
        pollVideoSkip();
        if (videoSkipRequested)
            return;
    }
}

}  // namespace

int16_t videoSkipRequested = 0;
int32_t endingNumber = -1;

bool locateVideos(const char* name) {
    videoSkipRequested = 0;
    if (readProfileInt("Options", "Videos", 1, kSettingsFile) == 0) {
        videoSkipRequested = 1;
        return false;
    }
    const std::string path = videoDirectory() + name;
    while (!dosExists(path)) {
        if (!errorPrompt(kVideoCdRequired, "Trying to open a video"))
            break;
    }
    // The loop above also ends with the file still missing, when errorPrompt() returns false, and
    // a file that exists may still fail to open.
    if (!dosExists(path) || !readable(path))
        videoSkipRequested = 1;
    return !videoSkipRequested;
}

void skipVideo() {
    videoSkipRequested = 1;
}

void playIntroVideos() {
    blankScreen();
    if (!videoSkipRequested) {
        enterFullScreenVideo();
        playFullScreenVideo(kLogoVideo, false);
        // Skipping the logo skips only the logo: with the flag cleared the intro still plays.
        videoSkipRequested = 0;
        playFullScreenVideo(kIntroVideo, true);
        leaveFullScreenVideo();
    }
    applyHeldPalette();
    flushInput();
}

void requestEnding(int32_t number) {
    endingNumber = number;
    endingRequested = 1;
}

// Ending 2 gives END_3A.SMK and -1 gives END_4.SMK; 4 gives null, for which playRequestedEnding()
// enters and leaves full screen without playing anything.
const char* endingVideoName(int32_t number) {
    static const char* const kEndings[] = {"END_1.SMK", "END_2.SMK", "END_3A.SMK", "END_3B.SMK"};
    if (number < 0)
        return "END_4.SMK";
    return number < 4 ? kEndings[number] : nullptr;
}

// The ending's own file is not looked for: a missing one fails to start and
// is passed over.
void playRequestedEnding() {
    if (!locateVideos(kIntroVideo))
        videoSkipRequested = 1;
    // Cleared whether or not the video can play, so that a request is used up once.
    endingRequested = 0;
    GameMode::update();
    if (!videoSkipRequested) {
        purgeTileBanks();
        enterFullScreenVideo();
        if (const char* name = endingVideoName(endingNumber))
            playFullScreenVideo(name, true);
        endingNumber = -1;
        leaveFullScreenVideo();
    }
    optionsDialog(1);
    refreshDisplay();
}

void resetVideoSequences() {
    videoSkipRequested = 0;
    endingNumber = -1;
}

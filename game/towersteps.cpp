// The game's tower: the forty steps and the ones this module does itself.
// A step that fails undoes its own partial work before it reports, since
// the tower does not run the term of a failed step.
#include "game/towersteps.h"

#include <iterator>
#include <new>

#include "actors/actorstate.h"
#include "core/errors/breakkeys.h"
#include "core/errors/errorlog.h"
#include "core/errors/errors.h"
#include "core/errors/msgout.h"
#include "core/files/cmdline.h"
#include "core/files/settings.h"
#include "core/gamemode.h"
#include "core/graphics/font.h"
#include "core/graphics/screenport.h"
#include "core/graphics/vesa.h"
#include "core/memory/rmem.h"
#include "core/panels/builtinimages.h"
#include "core/panels/gpointer.h"
#include "core/panels/mouseptr.h"
#include "core/panels/windows/window.h"
#include "core/panels/windows/winmgr.h"
#include "core/platform/mouse.h"
#include "core/resources/resources.h"
#include "core/resources/rserver.h"
#include "core/services/display.h"
#include "core/services/screens.h"
#include "core/services/world.h"
#include "core/time/gamerate.h"
#include "game/saveload.h"
#include "magic/magicstate.h"
#include "media/front/audiofront.h"
#include "media/video/video.h"
#include "media/video/videoseq.h"
#include "motion/motionstate.h"
#include "objects/prototypes/protoload.h"
#include "screens/containers/panelviews.h"
#include "screens/panel/controlpanel.h"
#include "script/scriptstate.h"
#include "world/display/display.h"
#include "world/display/vpal.h"
#include "world/map/tile.h"
#include "world/worldstate.h"

// Set only by openResourceContexts and put back to null by releaseResourceContexts, so all three
// are usable just between those two.
ResourceContext* tileRes = nullptr;
ResourceContext* listRes = nullptr;
void* resImports = nullptr;

namespace {

constexpr uint16_t kEngineMessageBufferSize = 4000;

// The heap is built inside this block, so the two live and die together: gameHeap must be removed
// before gameHeapBlock is freed, and both are null outside the heap step.
void* gameHeapBlock = nullptr;
RMemHeap* gameHeap = nullptr;

// Holds the place of a step number that has no work left to do; the 1 reports success, as 0
// reports failure in the other steps.
int32_t nothing() {
    return 1;
}
void noTerm() {}

// Runs a step that cannot fail.
template <void (*Step)()>
int32_t always() {
    // Step returns void, so the success value is supplied here. Passing the function as a template
    // argument gives each use its own plain function, which fits the record's function pointer
    // without a hand-written wrapper.
    Step();
    return 1;
}

// The three output steps nest: text prompt, then buffer, then message box. Each term selects the
// output of the step below it instead of a remembered one, so they are right only when undone in
// reverse: message box to buffer, buffer to text prompt, text prompt to none.
int32_t textPromptOutput() {
    return selectMessageOutput(kTextPromptOutput);
}
void noOutput() {
    selectMessageOutput(kNoOutput);
}
int32_t bufferOutput() {
    return selectMessageOutput(kBufferOutput);
}
void backToTextPrompt() {
    selectMessageOutput(kTextPromptOutput);
}
int32_t messageBoxOutput() {
    return selectMessageOutput(kMessageBoxOutput);
}
void backToBuffer() {
    selectMessageOutput(kBufferOutput);
}

// The engine message buffer holds engine failures until the run ends; its
// text reaches the current message output as plain text, never a format.
void printEngineMessages(const char* text) {
    printToMessager("%s", text);
}

// The buffer's size and the hook are set before buffering is switched on, so no message is held
// back without a place to go. The term switches off the buffering alone; the hook stays set.
int32_t bufferEngineMessages() {
    SetMessageBufferSize(kEngineMessageBufferSize);
    SetMessageHook(printEngineMessages);
    SetMessageBuffering(true);
    return 1;
}

void stopBufferingEngineMessages() {
    SetMessageBuffering(false);
}

int32_t readSettingsAndCheckData() {
    // Only the data check decides whether the step succeeds; reading the settings gives no result
    // here.
    readSettings();
    return checkDataFiles();
}

int32_t createGameHeap() {
    // A setting of zero or less means the default size, so the casts to size_t below never see a
    // negative setting.
    const int32_t size = heapSizeSetting > 0 ? heapSizeSetting : kDefaultHeapSize;
    gameHeapBlock = RMemMalloc(static_cast<size_t>(size));
    if (!gameHeapBlock)
        return 0;
    gameHeap = RMemCreateHeap(gameHeapBlock, static_cast<size_t>(size));
    // The block has to be freed here, because destroyGameHeap does not run for a step that failed.
    // Clearing the pointer keeps a freed address from lingering.
    if (!gameHeap) {
        RMemFree(gameHeapBlock);
        gameHeapBlock = nullptr;
        return 0;
    }
    // Installed last, once the heap stands; destroyGameHeap therefore removes the handler first,
    // then the heap, then the memory under it.
    installFailHandler();
    return 1;
}

void destroyGameHeap() {
    removeFailHandler();
    RMemRemoveHeap(gameHeap);
    gameHeap = nullptr;
    RMemFree(gameHeapBlock);
    gameHeapBlock = nullptr;
}

int32_t openScreen() {
    OpenSvgaScreen(screenPort);
    // closeScreen asks this same flag before it closes the screen, so it is written only after the
    // screen has been opened.
    setDisplayFlags(kDisplayScreenClosed, 1);
    screenPort.setFont(&systemFont);
    return 1;
}

void closeScreen() {
    if (displayEnabled(kDisplayScreenClosed))
        CloseSvgaScreen();
    setDisplayFlags(kDisplayScreenClosed, 0);
}

int32_t startPanels() {
    // The mouse's answer is left to the pointer step, which reports a missing mouse.
    initPanels(screenPort);
    return 1;
}

void deleteMainWindow() {
    delete mainWindow;
    mainWindow = nullptr;
}

// Has no term in the table: the window goes away with deleteMainWindow, the term of the step that
// created it.
int32_t openMainWindow() {
    return mainWindow->open();
}

int32_t startPointer() {
    setMouseImage(arrowImage, 0, 0);
    // The image is set before the pointer starts, so a failed start must take it back here. The
    // record's code 16, not the general one, then reports the failure.
    if (pointer.init(640, 480))
        return 1;
    cleanupMouseImage();
    return 0;
}

// Also called from inside openResourceContexts when it fails part way, so some of the three may
// still be null. They are let go in the opposite order to their opening, the imports before the
// list group they were read from.
void releaseResourceContexts() {
    RMemFreePtr(resImports);
    resImports = nullptr;
    if (objResFile)
        objResFile->closeGroup(listRes);
    listRes = nullptr;
    if (resFile)
        resFile->closeGroup(tileRes);
    tileRes = nullptr;
}

int32_t openResourceContexts() {
    // Needs both resource files open already. A failure can arrive in two ways, as an invalid
    // group or as an exception, and each path releases what was opened so far; the exception is
    // then passed on, so its own message is not lost.
    try {
        tileRes = resFile->openGroup(MAKE_ID('T', 'I', 'L', 'E'), "tile resources");
        listRes = objResFile->openGroup(MAKE_ID('L', 'I', 'S', 'T'), "list resources");
        if (!tileRes->valid() || !listRes->valid()) {
            releaseResourceContexts();
            return 0;
        }
        resImports = readResourcePtr(listRes, MAKE_ID('I', 'M', 'P', 'O'), "res imports");
    } catch (...) {
        releaseResourceContexts();
        throw;
    }
    return 1;
}

// The control panel's trio and individual views; the trio view shows first.
void deletePanelLists() {
    // The views are told to forget the lists before these are deleted, or they would keep pointers
    // to freed memory. Deleting a null list is harmless, so this also cleans up after
    // createPanelLists made only the first.
    setReadyViewLists(nullptr, nullptr);
    for (gPanelList** list : {&trioControls, &indivControls}) {
        delete *list;
        *list = nullptr;
    }
}

int32_t createPanelLists() {
    // Both lists are built on mainWindow, which must exist by now. The nothrow form turns a lack
    // of memory into a null pointer, so the loop can delete a first list whose partner failed and
    // return 0.
    for (gPanelList** list : {&trioControls, &indivControls}) {
        *list = new (std::nothrow) gPanelList(*mainWindow);
        if (!*list) {
            deletePanelLists();
            return 0;
        }
    }
    indivControls->enable(false);
    setReadyViewLists(trioControls, indivControls);
    return 1;
}

int32_t startModes() {
    GameMode::setStack(&playMode, &tileMode, nullptr);
    if (GameMode::pending())
        GameMode::update();
    return 1;
}

void emptyModeStack() {
    GameMode::popTo(0);
}

// With the steps undone last first, this runs ahead of the terms that release the maps, the audio,
// the screen and the heap, so they find heapFreesEnabled at 0. A start that fails before this step
// leaves the flag as it was.
void disableDisplayAndHeapFrees() {
    disableDisplay();
    heapFreesEnabled = 0;
}

// The code for a step whose failure has none of its own. A record's first number is its step
// number, which differs from its place in the table: bufferOutput is step 10 but record 2,
// counting from 0, and the failure text quotes the 2.
constexpr int8_t kInternalError = 35;

// Stored in record order; the failure text quotes the record index.
constexpr TowerRecord records[] = {
    {0, nothing, noTerm, kInternalError},
    {1, textPromptOutput, noOutput, kInternalError},
    {10, bufferOutput, backToTextPrompt, kInternalError},
    {39, messageBoxOutput, backToBuffer, kInternalError},
    {2, createDebugLog, deleteDebugLog, kInternalError},
    {3, bufferEngineMessages, stopBufferingEngineMessages, kInternalError},
    {4, hookBreakKeys, restoreBreakKeys, kInternalError},
    {5, nothing, noTerm, kInternalError},
    {6, readSettingsAndCheckData, noTerm, kInternalError},
    {7, createGameHeap, destroyGameHeap, 9},
    {11, nothing, noTerm, 18},
    {13, always<createVideoPlayer>, deleteVideoPlayer, kInternalError},
    {25, always<playIntroVideos>, noTerm, kInternalError},
    {12, nothing, noTerm, 20},
    {9, createAudioInterface, cleanupAudio, 19},
    {14, openScreen, closeScreen, kInternalError},
    {15, openResourceFiles, closeResourceFiles, 22},
    {16, RServerStartup, RServerShutdown, kInternalError},
    {17, always<initPathFinder>, cleanupPathFinder, kInternalError},
    {18, initScripts, termScripts, kInternalError},
    {19, always<initAudio>, closeAudioGroups, kInternalError},
    {26, openResourceContexts, releaseResourceContexts, kInternalError},
    {27, always<loadPalettes>, cleanupPalettes, kInternalError},
    {21, always<createMainWindow>, deleteMainWindow, kInternalError},
    {20, startPanels, ResetMouse, kInternalError},
    {22, openMainWindow, noTerm, kInternalError},
    {23, createStatusLines, deleteStatusLines, kInternalError},
    {24, startPointer, cleanupMouseImage, 16},
    {35, createPanelLists, deletePanelLists, kInternalError},
    {28, always<initMaps>, cleanupMaps, kInternalError},
    {29, always<initPatrolRoutes>, cleanupPatrolRoutes, kInternalError},
    {30, always<initSprites>, cleanupSprites, kInternalError},
    {31, always<initWeaponEffects>, cleanupWeaponEffects, kInternalError},
    {32, always<initSpellData>, cleanupSpellData, kInternalError},
    {33, always<initObjectSoundFXTable>, cleanupObjectSoundFXTable, kInternalError},
    {34, always<initPrototypes>, cleanupPrototypes, kInternalError},
    {36, always<startNewGameState>, clearGameState, kInternalError},
    {37, startModes, emptyModeStack, kInternalError},
    {38, always<enableDisplay>, disableDisplayAndHeapFrees, kInternalError},
    {8, nothing, noTerm, kInternalError},
};

}  // namespace

// The count is taken from the array, so a record can be added or removed without another edit.
const TowerTable towerTable = {static_cast<int32_t>(std::size(records)), records};

int32_t runInitTower() {
    return runTower(towerTable);
}

/*
 * Runs the in-game menu and afterwards carries out a load it asked for. optionsDialog loads the
 * images, runOptions fills a window with buttons, check boxes, sliders and labels and runs it, and
 * the actions change settings or end the dialog. No load is done while the window is open: the
 * actions leave loadRequested and loadSlot set, and optionsDialog acts on them once the window and
 * its resources are gone. The open dialog's check boxes are kept in one shared array, null at
 * other times, so that the toggle updates can be called with or without a dialog.
 */
#include "screens/dialogs/optionsdialog.h"

#include <iterator>
#include <new>

#include "core/errors/errors.h"
#include "core/files/savefile.h"
#include "core/files/settings.h"
#include "core/gamemode.h"
#include "core/mainloop.h"
#include "core/panels/controls/compbutton.h"
#include "core/panels/controls/slider.h"
#include "core/panels/gevent.h"
#include "core/panels/windows/dialog.h"
#include "core/platform/keycodes.h"
#include "core/resources/resgroup.h"
#include "core/resources/resources.h"
#include "core/services/display.h"
#include "core/services/screens.h"
#include "objects/neighbours/screens.h"
#include "objects/store/objectstate.h"
#include "screens/dialogs/gamedialog.h"
#include "screens/dialogs/saveloaddialog.h"
#include "screens/dialogs/textlabel.h"
#include "screens/neighbours/game.h"
#include "screens/neighbours/sound.h"
#include "world/display/display.h"
#include "world/display/vpal.h"
#include "world/neighbours/screens.h"
#include "world/view/mapview.h"
#include "world/view/tilemode.h"

namespace {

constexpr Rect16 kWindowRect = {76, 83, 487, 230};
constexpr Rect16 kTitleRect = {0, 0, 479, 39};
// Handed out from the top by runOptions. In play all five are used; after the ending the first is
// left empty, and New Game, Load, Quit and Credits take the other four.
constexpr Rect16 kButtonRects[5] = {{344, 49, 121, 30},
                                    {344, 82, 121, 30},
                                    {344, 115, 121, 30},
                                    {344, 148, 121, 30},
                                    {344, 181, 121, 30}};
// The credits' text script: this entry of the import table.
constexpr int kCreditsImport = 1;

// Three strips in screen coordinates that cover the window exactly: 39 + 90 + 101 rows make its
// height of 230. The controls' rectangles count from the window's corner instead.
WindowDecoration decorations[] = {
    {{76, 83, 487, 39}, nullptr, 0},
    {{76, 122, 487, 90}, nullptr, 1},
    {{76, 212, 487, 101}, nullptr, 2},
};

// The four check boxes of the open dialog, in the order of the options.
enum CheckBox { kAggressionBox, kWeaponBox, kSpeechTextBox, kNightBox, kCheckBoxes };
gStateCompButton* checkBoxes[kCheckBoxes] = {};

// A non-zero state selects index 1. With no dialog open the pointer is null and the call has no
// effect.
void setBox(CheckBox box, int16_t state) {
    if (checkBoxes[box])
        checkBoxes[box]->selectIndex(state != 0);
}

// The form's result is not looked at, so the menu stays open after a save or a cancel.
void saveAction(gEvent& event) {
    if (event.panel && isActivation(event))
        saveLoadDialog(kSaveForm);
}

// The request set here outlives the dialog: optionsDialog clears it before the window opens and
// reads it after the window has closed.
void newGameAction(gEvent& event) {
    if (!event.panel || !isActivation(event))
        return;
    endDialog(*event.panel, 0);
    loadSlot = kStartSnapshotSlot;
    loadRequested = 1;
}

// Only 1 closes the menu: by then the Load form has set loadRequested and loadSlot. Cancel (0) and
// Escape (-1) lead back to the menu.
void loadAction(gEvent& event) {
    if (event.panel && isActivation(event) && saveLoadDialog(kLoadForm) == 1)
        endDialog(*event.panel, 0);
}

void quitAction(gEvent& event) {
    if (!event.panel || !isActivation(event))
        return;
    if (userDialog("Brindlemoor", "Do you really want to quit?", "_Quit", "_Continue", nullptr) !=
        0)
        return;
    blackOutDisplay();
    endDialog(*event.panel, 0);
}

void creditsAction(gEvent& event) {
    if (event.panel && isActivation(event))
        openBook(int16_t(importEntry(kCreditsImport)));
}

// Leaves the box alone, unlike the speech text and night actions; its new state comes in through
// updateAutoAggressionToggle.
void aggressionAction(gEvent& event) {
    if (isActivation(event, false))
        toggleAutoAggression();
}

void weaponAction(gEvent& event) {
    if (isActivation(event, false))
        toggleAutoWeapon();
}

void speechTextAction(gEvent& event) {
    if (!isActivation(event, false))
        return;
    settings.speechText = !settings.speechText;
    setBox(kSpeechTextBox, settings.speechText);
}

void nightAction(gEvent& event) {
    if (!isActivation(event, false))
        return;
    settings.night = !settings.night;
    setBox(kNightBox, settings.night);
}

// Every event of a slider: the volume is set and heard at once.
void setVolume(gEvent& event, uint8_t& setting, int16_t channels) {
    if (!event.panel)
        return;
    // The cast holds because the three volume actions are given only to gSlider controls. A slider
    // at 100 is rounded down to 96 and stretched to 102.
    setting = quantisedVolume(static_cast<gSlider*>(event.panel)->value);
    setChannelVolume(channels, int8_t(setting));
    syncAudioOptions();
}

void soundVolumeAction(gEvent& event) {
    setVolume(event, settings.soundVolume, kSoundVolumeChannels);
}
void speechVolumeAction(gEvent& event) {
    setVolume(event, settings.voiceVolume, kSpeechVolumeChannels);
}
void musicVolumeAction(gEvent& event) {
    setVolume(event, settings.musicVolume, kMusicVolumeChannels);
}

struct TextButton {
    const char* label;
    uint8_t accelerator;
    AppFunc action;
};

struct CheckBoxRow {
    Rect16 box;
    AppFunc action;
};
// In the order of CheckBox, since runOptions stores the control made from row i in checkBoxes[i].
constexpr CheckBoxRow kCheckBoxRows[kCheckBoxes] = {
    {{14, 137, 18, 17}, aggressionAction},
    {{14, 160, 18, 17}, weaponAction},
    {{14, 183, 18, 17}, speechTextAction},
    {{214, 137, 18, 17}, nightAction},
};

struct SliderRow {
    Rect16 slider;
    AppFunc action;
};
// In the order of the volumes array in runOptions, which supplies each row's starting value.
constexpr SliderRow kSliderRows[3] = {
    {{15, 52, 168, 17}, soundVolumeAction},
    {{15, 82, 168, 17}, speechVolumeAction},
    {{15, 112, 168, 17}, musicVolumeAction},
};
constexpr int16_t kKnobWidth = 28;
constexpr int16_t kLabelFlags = 0x01;

// The window is local here, while the images belong to holders in optionsDialog, so they outlast
// the controls that are given them.
int16_t runOptions(bool endOfGame, ResourceContext* group, gImage* text, gImage* box,
                   gImage* knob) {
    DialogWindow window(kWindowRect, 0, nullptr);
    const TextButton playButtons[] = {{"Resume Play", kEscape, closeDialogAction},
                                      {"Save", 'S', saveAction}};
    const TextButton endButton = {"New Game", 'N', newGameAction};
    const TextButton commonButtons[] = {
        {"Load", 'L', loadAction}, {"Quit", 'Q', quitAction}, {"Credits", 'C', creditsAction}};
    int place = endOfGame ? 1 : 0;
    auto addButton = [&](const TextButton& button) {
        required(new (std::nothrow) gCompButton(window, kButtonRects[place++], text, 2,
                                                button.label, dialogPens, 0, button.action))
            ->accelerator = button.accelerator;
    };
    if (endOfGame) {
        addButton(endButton);
    } else {
        for (const TextButton& button : playButtons)
            addButton(button);
    }
    for (const TextButton& button : commonButtons)
        addButton(button);

    const int16_t states[kCheckBoxes] = {settings.autoAggression, settings.autoWeapon,
                                         settings.speechText, settings.night};
    for (int i = 0; i < kCheckBoxes; ++i) {
        checkBoxes[i] = required(new (std::nothrow) gStateCompButton(
            window, kCheckBoxRows[i].box, box, 2, 0, kCheckBoxRows[i].action));
        setBox(CheckBox(i), states[i]);
    }
    // A stored volume survives the round trip through its slider: 102 is rounded down to 96 and
    // stretched to 102 again.
    const uint8_t volumes[3] = {settings.soundVolume, settings.voiceVolume, settings.musicVolume};
    for (int i = 0; i < 3; ++i) {
        const Rect16& rect = kSliderRows[i].slider;
        required(new (std::nothrow) gSlider(window, rect, {rect.x, rect.y, kKnobWidth, rect.height},
                                            0, 127, knob, 4, volumes[i], 0, kSliderRows[i].action));
    }
    required(new (std::nothrow)
                 TextLabel(window, kTitleRect, "Options", &titleFont, 0, dialogPens, 0, nullptr));
    for (const OptionsLabel& label : kSliderLabels)
        required(new (std::nothrow) TextLabel(window, label.box, label.text, &labelFont,
                                              kLabelFlags, dialogPens, 0, nullptr));
    for (const OptionsLabel& label : kCheckBoxLabels)
        required(new (std::nothrow) TextLabel(window, label.box, label.text, &labelFont,
                                              kLabelFlags, dialogPens, 0, nullptr));
    window.requestDecorations(decorations, int16_t(std::size(decorations)), group, "OPT");
    DialogResult pair;
    return runDialog(window, pair);
}

// Replaces the running game by the one asked for, out of sight.
void loadRequestedGame() {
    refreshDisplay();
    // Stays off until showLoadedGame turns it on again, when the new state is there to be drawn.
    disableUIDrawing();
    clearGameState();
    fadeDisplayOut();
    // Only a real slot is remembered as LastGame, so starting over keeps the slot that the save
    // and load list selects next time.
    if (loadSlot == kStartSnapshotSlot) {
        readStartSnapshot();
    } else {
        readSavedGame(int16_t(loadSlot));
        writeProfileInt("Options", "LastGame", loadSlot, kSettingsFile);
    }
    showLoadedGame();
    fadeDisplayIn();
    refreshDisplay();
}

void forgetCheckBoxes() {
    for (gStateCompButton*& box : checkBoxes)
        box = nullptr;
}

}  // namespace

void showLoadedGame() {
    // A mode the loaded game asks for is applied first, so that the regions, the view and the
    // controls below are updated under it.
    if (GameMode::pending())
        GameMode::update();
    updateActiveRegions();
    enableUIDrawing();
    centreMapViewOnLoad();
    updateMainDisplay();
    drawMainDisplay();
    resumePaletteWrites();
    updateAllUserControls();
}

void updateAutoAggressionToggle(int16_t state) {
    setBox(kAggressionBox, state);
}

void updateAutoWieldToggle(int16_t state) {
    setBox(kWeaponBox, state);
}

int16_t optionsDialog(int16_t endOfGame) {
    // Cleared even when no dialog follows, so an old request cannot set off a load.
    loadRequested = 0;
    loadSlot = 0;
    if (!gameStarted)
        return -1;
    int16_t result;
    {
        const ResourceGroup group(*resFile, kDialogGroup, kDialogGroupLabel);
        const ButtonImages text(group.get(), kTextButtonImages, 2);
        const ButtonImages box(group.get(), kCheckBoxImages, 2);
        const ButtonImages knob(group.get(), kSliderImages, 4);
        // The check boxes are forgotten however the dialog ends.
        struct Forget {
            ~Forget() { forgetCheckBoxes(); }
        } forget;
        result = runOptions(endOfGame != 0, group.get(), text.get(), box.get(), knob.get());
    }
    // Reached whichever button closed the dialog, so volumes and options changed in it are kept in
    // each case.
    writeSettings();
    if (loadRequested)
        loadRequestedGame();
    else
        finishDialog(kWindowRect);
    return result;
}

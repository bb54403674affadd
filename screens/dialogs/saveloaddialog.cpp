/*
 * Shows the save slots in a list and either writes the game into the chosen one or asks for it to
 * be loaded. saveLoadDialog reads the slots' headers into a SlotList, fetches the images and lets
 * runSaveLoad build and run the window; a Load form without a saved game becomes an offer to start
 * over. The actions find the list through slotBox, which is set only while the window runs.
 * Loading itself is left to the caller, told by loadRequested, loadSlot and the result 1.
 */
#include "screens/dialogs/saveloaddialog.h"

#include <array>
#include <cstring>
#include <iterator>
#include <memory>
#include <new>
#include <string>

#include "core/errors/errors.h"
#include "core/files/savefile.h"
#include "core/files/settings.h"
#include "core/gamemode.h"
#include "core/panels/controls/compbutton.h"
#include "core/panels/controls/textbox.h"
#include "core/panels/windows/dialog.h"
#include "core/resources/resgroup.h"
#include "core/resources/resources.h"
#include "core/services/screens.h"
#include "screens/dialogs/gamedialog.h"
#include "screens/dialogs/textlabel.h"
#include "screens/neighbours/game.h"

int16_t loadRequested = 0;
int32_t loadSlot = 0;

namespace {

constexpr Rect16 kWindowRect = {133, 85, 374, 223};
constexpr Rect16 kTitleRect = {0, 0, 366, 47};
constexpr Rect16 kActionRect = {31, 171, 122, 30};
constexpr Rect16 kCancelRect = {211, 171, 122, 30};
constexpr Rect16 kUpRect = {327, 46, 32, 36};
constexpr Rect16 kDownRect = {327, 121, 32, 36};

// The list's line height and colours, in the order the text box takes them.
constexpr int8_t kLineHeight = 10;
constexpr uint8_t kListColours[5] = {12, 87, 11, 211, 174};
// Marks an empty slot in the first byte of its line: 'E' (0x45) becomes 0xC5. SlotList::filled
// tells the slots apart by this bit alone, so a description must start with a byte below 0x80 to
// be counted.
constexpr uint8_t kEmptyMark = 0x80;
constexpr int16_t kListId = -1;

WindowDecoration decorations[] = {
    {{133, 85, 374, 38}, nullptr, 0},
    {{133, 123, 374, 122}, nullptr, 1},
    {{133, 245, 374, 63}, nullptr, 2},
};

// The open dialog's list, which its actions read.
gTextBox* slotBox = nullptr;

void saveAction(gEvent& event) {
    if (!event.panel || !isActivation(event))
        return;
    // The list can still be used after endDialog, since the window lives until runSaveLoad
    // returns. The dialog ends with 0 whether or not the save succeeds.
    endDialog(*slotBox, 0);
    // Comes before getLine, so that the description written is the edited one.
    slotBox->commitEdit();
    const int16_t slot = slotBox->edit.currentLine;
    const std::string failure = writeSavedGameInPlay(slot, slotBox->getLine(slot));
    if (!failure.empty()) {
        // The game goes on; the player learns why it was not saved.
        userDialog("Error", failure.c_str(), "OK", nullptr, nullptr);
        return;
    }
    writeProfileInt("Options", "LastGame", slot, kSettingsFile);
}

void loadAction(gEvent& event) {
    if (!event.panel || !isActivation(event))
        return;
    const int16_t slot = slotBox->edit.currentLine;
    std::array<uint8_t, kSaveHeaderSize> header;
    // Reading the header is the test for a loadable slot; on an empty one nothing happens and the
    // dialog stays open.
    if (!readSaveHeader(slot, header))
        return;
    endDialog(*slotBox, 1);
    loadSlot = slot;
    loadRequested = 1;
}

void pageUpAction(gEvent& event) {
    if (event.panel && isActivation(event))
        slotBox->pageUp();
}

void pageDownAction(gEvent& event) {
    if (event.panel && isActivation(event))
        slotBox->pageDown();
}

// Escape in the list: the edit is undone already; the dialog ends with the
// list's id.
void escapeAction(gEvent& event) {
    if (event.panel)
        endDialog(*event.panel, kListId);
}

// When nothing can be loaded: whether the player starts over instead.
int16_t offerStartOver() {
    // Answer 1 is the second button, No. The result 1 below tells the options dialog to close, as
    // after a chosen slot.
    if (userDialog("Error", "No saved games to load!\n Would you like to start over?", "_Yes",
                   "_No", nullptr) == 1)
        return 0;
    loadSlot = kStartSnapshotSlot;
    loadRequested = 1;
    return 1;
}

int16_t runSaveLoad(int16_t mode, SlotList& slots, ResourceContext* group, gImage* text, gImage* up,
                    gImage* down) {
    const bool loading = mode == kLoadForm;
    const AppFunc action = loading ? loadAction : saveAction;
    DialogWindow window(kWindowRect, 0, nullptr);
    required(new (std::nothrow) gCompButton(window, kCancelRect, text, 2, "Cancel", dialogPens, 0,
                                            closeDialogAction));
    required(new (std::nothrow) gCompButton(window, kActionRect, text, 2, loading ? "Load" : "Save",
                                            dialogPens, uint16_t(loading ? 1 : 0), action));
    required(new (std::nothrow) gCompButton(window, kUpRect, up, 2, 0, pageUpAction));
    required(new (std::nothrow) gCompButton(window, kDownRect, down, 2, 0, pageDownAction));
    required(new (std::nothrow) TextLabel(window, kTitleRect, loading ? "Load Game" : "Save Game",
                                          &titleFont, 0, dialogPens, 0, nullptr));
    // The list is given the line pointers of slots, 36 bytes a line with the closing zero;
    // saveLoadDialog keeps the SlotList alive until the window is gone. Its action is the same as
    // the Load or Save button's.
    gTextBox* box = required(new (std::nothrow) gTextBox(
        window, standardTextBoxArea, &smallFont, kLineHeight, kListColours[0], kListColours[1],
        kListColours[2], kListColours[3], kListColours[4], nullptr, slots.lines,
        kSlotTextLength + 1, 0, uint16_t(kListId), loading, nullptr, action, escapeAction));
    window.requestDecorations(decorations, int16_t(std::size(decorations)), group, "SLD");
    const int32_t lastGame = readProfileInt("Options", "LastGame", 0, kSettingsFile);

    slotBox = box;
    DialogResult pair;
    int16_t result;
    try {
        result = runDialog(window, pair, [&] {
            // A mode change still waiting is applied before the window is invalidated and the last
            // used slot selected.
            if (GameMode::pending())
                GameMode::update();
            window.invalidate();
            box->selectLine(int(lastGame));
            if (!box->isActive())
                gPanel::makeActive(box);
        });
    } catch (...) {
        // The window is destroyed as the exception leaves, so the pointer to its list must not
        // stay behind.
        slotBox = nullptr;
        throw;
    }
    slotBox = nullptr;
    return result;
}

}  // namespace

// lines points into the object's own text, so a copied SlotList would still refer to the first
// one's buffers.
SlotList::SlotList() {
    for (int slot = 0; slot < kSaveSlots; ++slot) {
        char* entry = text[slot];
        lines[slot] = entry;
        std::array<uint8_t, kSaveHeaderSize> header;
        if (readSaveHeader(int16_t(slot), header)) {
            // Copies 35 raw bytes, which need not hold a zero; the one set after the branch closes
            // the line.
            std::memcpy(entry, header.data() + kSaveDescriptionOffset, kSlotTextLength);
        } else {
            std::strcpy(entry, kEmptySlotText);
            entry[0] = char(uint8_t(entry[0]) | kEmptyMark);
        }
        entry[kSlotTextLength] = 0;
    }
}

int SlotList::filled() const {
    int count = 0;
    for (const char* entry : text)
        if (!(uint8_t(entry[0]) & kEmptyMark))
            ++count;
    return count;
}

int16_t saveLoadDialog(int16_t mode) {
    auto slots = std::unique_ptr<SlotList>(required(new (std::nothrow) SlotList));
    if (mode == kLoadForm && slots->filled() == 0) {
        slots.reset();
        return offerStartOver();
    }
    int16_t result;
    {
        const ResourceGroup group(*resFile, kDialogGroup, kDialogGroupLabel);
        const ButtonImages text(group.get(), kTextButtonImages, 2);
        const ButtonImages up(group.get(), kScrollUpImages, 2);
        const ButtonImages down(group.get(), kScrollDownImages, 2);
        result = runSaveLoad(mode, *slots, group.get(), text.get(), up.get(), down.get());
    }
    finishDialog(kWindowRect);
    return result;
}

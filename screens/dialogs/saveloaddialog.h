// The save and load dialog: fifty slots listed from their saved games'
// headers, in a Save form whose descriptions are edited and written and a
// Load form that asks the options dialog to load the chosen slot.
#pragma once

#include <cstdint>

// The slots the dialog lists and the longest description it shows of each.
constexpr int kSaveSlots = 50;
constexpr int kSlotTextLength = 35;
// A slot without a readable saved game; its line carries the empty mark,
// bit 7 of its first byte.
inline constexpr const char* kEmptySlotText = "Empty Slot";

// The options dialog's load request, which the Load form and New Game set
// and the options dialog carries out once it has closed.
extern int16_t loadRequested;
extern int32_t loadSlot;

// One line a slot: the description of its saved game, or "Empty Slot" with
// the empty mark.
struct SlotList {
    SlotList();
    char text[kSaveSlots][kSlotTextLength + 1] = {};
    char* lines[kSaveSlots] = {};
    // The number of slots that hold a readable saved game.
    int filled() const;
};

enum SaveLoadForm : int16_t { kSaveForm = 0, kLoadForm = 1 };

// Runs the dialog in a form. Save form: 0 after Save or Cancel, -1 after
// Escape in the list. Load form: 1 when a load was asked for, 0 after Cancel
// or a refused start-over, -1 after Escape.
int16_t saveLoadDialog(int16_t mode);

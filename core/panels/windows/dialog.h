// Modal dialog windows: while one is open it takes the pointer wherever it
// is and the game runs in the dialog mode; its owner runs the modal loop
// until a command callback ends it.
#pragma once

#include <cstdint>
#include <vector>

#include "core/gamemode.h"
#include "core/panels/windows/floating.h"

class DialogWindow : public FloatingWindow {
public:
    DialogWindow(const Rect16& extent, uint16_t id, AppFunc command);
    ~DialogWindow() override;

    bool isModal() override { return opened != 0; }
    // Puts back what the pointer holds and asks for the dialog mode on top
    // of the play and tile modes; the change waits for GameMode::update.
    bool open() override;
    // Asks for the modes saved by open and refreshes the area it covered.
    void close() override;

    GameMode* savedModes[GameMode::kMaxDepth] = {};
    int32_t savedDepth = 0;

private:
    // Before the play screen has made the map view, no refresh can redraw
    // what a dialog covered: the dialog keeps the screen under it from its
    // opening and puts it back as it closes.
    void saveScreenUnder();
    void restoreScreenUnder();

    std::vector<uint8_t> screenUnder;
    Rect16 underRect = {0, 0, 0, 0};
};

// The mode on top while a dialog is open; its handlers do nothing.
extern GameMode dialogMode;

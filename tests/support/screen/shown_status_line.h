// The play screen's status line on a window of its own, the game's status
// line (`statusLine`) while it lives.
#pragma once

#include "screens/dialogs/gamedialog.h"
#include "screens/dialogs/statusline.h"
#include "tests/support/screen/panel_fixture.h"

class ShownStatusLine {
public:
    ShownStatusLine() { statusLine = &line; }
    ~ShownStatusLine() { statusLine = nullptr; }
    ShownStatusLine(const ShownStatusLine&) = delete;
    ShownStatusLine& operator=(const ShownStatusLine&) = delete;

    static constexpr uint8_t kPens[6] = {24, 20, 14, 11, 23, 17};
    TestWindow window{{0, 0, 640, 480}, 0};
    StatusLine line{window, {49, 445, 407, 15}, "", &bookFont, 0, kPens, 0, nullptr};
};

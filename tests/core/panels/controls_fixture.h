// The controls' tests: the panel tests' window and event log, with the
// events taken as (type, value) pairs and input records made by hand.
#pragma once

#include <utility>
#include <vector>

#include "tests/support/screen/panel_fixture.h"

using Events = std::vector<std::pair<int, int>>;

class ControlsTest : public PanelTest {
protected:
    // The input record of the pointer at a point relative to a panel, the
    // left button down.
    static PanelInput at(int16_t x, int16_t y, bool inside = true, uint32_t more = 0) {
        PanelInput input = {};
        input.localPos = {x, y};
        input.flags = PanelInput::leftDown | (inside ? uint32_t(PanelInput::inside) : 0u) | more;
        return input;
    }
    static PanelInput released() { return {}; }
    // The events logged since the last call.
    static Events takeValues() {
        Events taken;
        for (const LoggedEvent& e : eventLog())
            taken.push_back({e.type, e.value});
        eventLog().clear();
        return taken;
    }

    TestWindow window{{100, 50, 300, 200}, 0};
};

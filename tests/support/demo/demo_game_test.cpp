#include "tests/support/demo/demo_game_test.h"

#include <cstdio>

#include "core/files/settings.h"
#include "core/random.h"
#include "tests/support/core/core_state.h"
#include "world/map/tile.h"

namespace {

void ignoreText(const char*) {}

}  // namespace

void DemoGameTest::SetUp() {
    resetCoreState();
    SetMessageHook(ignoreText);
    game_.emplace();
    // The start-up reads the settings: what the test sets goes after it.
    if (options_.savesHere)
        std::snprintf(settings.saves, sizeof settings.saves, ".\\");
    if (options_.bufferedMessages) {
        SetMessageBuffering(true);
        SetMessageBufferSize(4000);
    }
    startNewGameState();
}

void DemoGameTest::TearDown() {
    clearGameState();
    game_.reset();
    // The game's tear-down leaves the first brother as the view's centre for
    // the next game; the next test starts without one, as the program does.
    viewCenterObject = Nothing;
    if (options_.bufferedMessages) {
        FlushMessageBuffer();
        SetMessageBuffering(false);
    }
    SetMessageHook(nullptr);
}

void DemoGameTest::seedNextRoll(const std::function<bool(int)>& passes) {
    for (uint32_t seed = 1;; ++seed) {
        qzv2::srand(seed);
        if (passes(qzv2::rand())) {
            qzv2::srand(seed);
            return;
        }
    }
}

ActiveItem* DemoGameTest::instanceAt(int16_t u, int16_t v, uint8_t kind) {
    const MapInfo& map = mapList[0];
    for (int16_t i = 0; i < map.activeCount; i++) {
        ActiveItem& item = map.activeItemList[i];
        if (item.itemType == activeTypeInstance && item.kind() == kind && item.instance.u == u &&
            item.instance.v == v)
            return &item;
    }
    return nullptr;
}

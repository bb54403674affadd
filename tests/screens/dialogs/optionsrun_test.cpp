// The options dialog and the save and load dialog run on a new game of the
// demo world, answered key by key (and a click) as the player would: the
// options' two forms, the quit question and the start-over question, each
// answered both ways, how the Save and Load forms end, and the user
// dialog's buttons.
#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/files/savefile.h"
#include "core/files/settings.h"
#include "core/gamemode.h"
#include "core/mainloop.h"
#include "core/services/display.h"
#include "core/services/screens.h"
#include "core/services/world.h"
#include "game/saveload.h"
#include "media/audio/audio.h"
#include "screens/dialogs/saveloaddialog.h"
#include "tests/support/demo/play_screen_test.h"
#include "tests/support/screen/fake_host.h"
#include "world/display/display.h"
#include "world/neighbours/screens.h"

namespace {

// A key as the keyboard gives it: scan code and character.
uint16_t keyOf(char c) {
    switch (c) {
        case '\x1b':
            return 0x011b;
        case 'c':
            return 0x2e63;
        case 'l':
            return 0x266c;
        case 'n':
            return 0x316e;
        case 'q':
            return 0x1071;
        case 's':
            return 0x1f73;
        case 'x':
            return 0x2d78;
        case 'y':
            return 0x1579;
        case '\r':
            return 0x1c0d;
        case 'v':  // the down arrow
            return 0x5000;
    }
    ADD_FAILURE() << "no key for " << c;
    return 0;
}

// The play screen and the tile view on the mode stack, the display on and
// the game started, with the start snapshot in the test's folder. The host
// hands over the next key every few passes, once the one before is used.
class OptionsRunTest : public PlayScreenTest {
protected:
    OptionsRunTest() : PlayScreenTest({.savesHere = true}) {}
    void SetUp() override {
        PlayScreenTest::SetUp();
        writeSavedGame(kStartSnapshotSlot, "");
        gameStarted = 1;
        host.onEndPass = [this] {
            if (++passes % kPassesAKey != 0 || !host.events.empty())
                return;
            if (!keys.empty()) {
                // A press of the left button (`pressAt`); "^" lets it go.
                if (const Point16 at = pressAt(keys.front()); at.x != 0) {
                    host.pushMouseMove(at.x, at.y);
                    host.pushMouseButton(0, true);
                } else if (keys.front() == '^') {
                    host.pushMouseButton(0, false);
                } else {
                    host.pushKey(keyOf(keys.front()));
                }
                keys.pop_front();
                passes = 0;
            } else if (passes > kStallPasses) {
                // A dialog still open with every key used: the run ends.
                gameRunning = 0;
            }
        };
    }
    void TearDown() override {
        host.onEndPass = nullptr;
        gameStarted = 0;
        gameRunning = 1;
        PlayScreenTest::TearDown();
    }
    // Runs a dialog in a form on the keys; the keys it left unused.
    std::string run(int16_t (*dialog)(int16_t), int16_t form, const std::string& answers,
                    int16_t& result) {
        keys.assign(answers.begin(), answers.end());
        result = dialog(form);
        std::string left(keys.begin(), keys.end());
        for (const host::Event& event : host.events)
            left += char(event.key & 0xFF);
        host.events.clear();
        return left;
    }

    // Where a key presses the left button: "@" over the Save and Load forms'
    // Cancel; "<", "=" and ">" over the sound effects slider at its left end
    // (value 0), 40 pixels in (value 31, one short of a step of 8) and at its
    // right end (value 127); "2" and "3" in the middle of the user dialog's
    // second and third buttons. x 0 for a key that is no press.
    static Point16 pressAt(char key) {
        switch (key) {
            case '@':
                return {405, 271};
            case '<':
                return {92, 143};
            case '=':
                return {131, 143};
            case '>':
                return {251, 143};
            case '2':
                return {133 + 233 + 60, 111 + 97 + 15};
            case '3':
                return {133 + 124 + 60, 111 + 97 + 15};
        }
        return {0, 0};
    }

    static constexpr int kPassesAKey = 4;
    static constexpr int kStallPasses = 400;
    FakeHost host;
    std::deque<char> keys;
    int passes = 0;
};

// Each road ends the dialog with 0 having used every key. In the
// end-of-game form Escape and "s" do nothing; "n" starts over from the
// snapshot. The quit question's Continue changes nothing, its Quit ends the
// run. The start-over question's No keeps the options open, its Yes starts
// over.
TEST_F(OptionsRunTest, EachFormAnswersItsKeysAndTheQuestionsBothWays) {
    const struct {
        const char* name;
        int16_t endOfGame;
        const char* keys;
        bool running;      // the game still runs afterwards
        int32_t loadSlot;  // what the dialog asked to load
    } cases[] = {
        {"resume", 0, "\x1b", true, 0},
        {"end of game: new game", 1, "\x1bsn", true, kStartSnapshotSlot},
        {"quit, continue, then resume", 0, "qc\x1b", true, 0},
        {"start over refused, then accepted", 0, "lnly", true, kStartSnapshotSlot},
        {"end of game: start over", 1, "lnly", true, kStartSnapshotSlot},
        // Last: the display stays black.
        {"end of game: quit, continue, quit", 1, "qcqq", false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        int16_t result = -2;
        EXPECT_EQ(run(optionsDialog, c.endOfGame, c.keys, result), "");
        EXPECT_EQ(result, 0);
        EXPECT_EQ(gameRunning != 0, c.running);
        EXPECT_EQ(loadSlot, c.loadSlot);
        gameRunning = 1;
    }
}

// The save and load forms' results: the Save form gives 0 after Save or
// Cancel and -1 after Escape, and only Save writes the slot; the Load form
// gives 1 when it asks for a load, 0 after Cancel and -1 after Escape.
TEST_F(OptionsRunTest, TheSaveAndLoadFormsEndWithTheirResults) {
    const struct {
        const char* name;
        int16_t form;
        const char* keys;
        int16_t result;
        bool slotWritten;  // slot 0's file is there afterwards
    } cases[] = {
        {"save: Escape", kSaveForm, "x\x1b", -1, false},
        {"save: Cancel", kSaveForm, "x@^", 0, false},
        {"save: Return", kSaveForm, "x\r", 0, true},
        {"load: Escape", kLoadForm, "\x1b", -1, true},
        {"load: Cancel", kLoadForm, "@^", 0, true},
        {"load: Return", kLoadForm, "\r", 1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        loadRequested = 0;
        int16_t result = -2;
        EXPECT_EQ(run(saveLoadDialog, c.form, c.keys, result), "");
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(std::filesystem::exists(dir.path() / "000.SAV"), c.slotWritten);
        EXPECT_EQ(loadRequested, c.result == 1 ? 1 : 0);
        EXPECT_EQ(gameRunning, 1);
    }
    EXPECT_EQ(loadSlot, 0);
}

// A game loaded from a slot becomes the last game, which the next opening
// of the dialog preselects; a new game from the start snapshot leaves it.
TEST_F(OptionsRunTest, ALoadedSlotBecomesTheLastGameButANewGameDoesNot) {
    writeSavedGame(0, "zero");
    writeSavedGame(1, "one");
    writeProfileInt("Options", "LastGame", 0, kSettingsFile);
    int16_t result = -2;
    // Load, down from slot 0 to slot 1, Return.
    EXPECT_EQ(run(optionsDialog, 0, "lv\r", result), "");
    EXPECT_EQ(loadSlot, 1);
    EXPECT_EQ(readProfileInt("Options", "LastGame", -1, kSettingsFile), 1);
    EXPECT_EQ(run(optionsDialog, 1, "n", result), "");
    EXPECT_EQ(loadSlot, kStartSnapshotSlot);
    EXPECT_EQ(readProfileInt("Options", "LastGame", -1, kSettingsFile), 1);
}

// A slot file one byte short of its header is no game: Return on it leaves
// the Load form open, and Escape then ends it. A whole header is loaded.
TEST_F(OptionsRunTest, TheLoadFormLoadsNothingFromASlotWithoutAWholeHeader) {
    writeSavedGame(0, "zero");
    std::string game;
    {
        std::ifstream in(dir.path() / "000.SAV", std::ios::binary);
        game.assign(std::istreambuf_iterator<char>(in), {});
    }
    ASSERT_GT(game.size(), 128u);
    writeProfileInt("Options", "LastGame", 1, kSettingsFile);  // preselects slot 1
    const struct {
        size_t size;
        int16_t result;
        const char* left;
    } cases[] = {{127, -1, ""}, {128, 1, "\x1b"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        std::ofstream(dir.path() / "001.SAV", std::ios::binary) << game.substr(0, c.size);
        loadRequested = 0;
        loadSlot = 0;
        int16_t result = -2;
        EXPECT_EQ(run(saveLoadDialog, kLoadForm, "\r\x1b", result), c.left);
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(loadRequested, c.result == 1 ? 1 : 0);
        EXPECT_EQ(loadSlot, c.result == 1 ? 1 : 0);
    }
}

// Three labels of which the second is empty give two buttons, with the
// first two labels: a press where the third would stand does nothing, nor
// does the third label's key, and the second button, shown empty, ends the
// dialog with 1.
TEST_F(OptionsRunTest, ThreeLabelsWithTheSecondEmptyGiveTwoButtons) {
    int16_t result = -2;
    const auto ask = [](int16_t) {
        return int16_t(userDialog("Ask", "Go on?", "_Yes", "", "_Cancel"));
    };
    EXPECT_EQ(run(ask, 0, "3^c2^", result), "");
    EXPECT_EQ(result, 1);
}

// The sound effects' slider sets the loops' volume with the sounds'; the
// speech and the music keep theirs. The volume is the slider's value to a
// step of 8, the top step stretched to 127: 0 at the left end, 25 for 31,
// 127 at the right end.
TEST_F(OptionsRunTest, TheSoundEffectsSliderSetsTheSoundsAndTheLoops) {
    ASSERT_NE(audio, nullptr);
    const struct {
        char press;
        int volume;
    } cases[] = {{'<', 0}, {'=', 25}, {'>', 127}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.press);
        for (int16_t mask : {kSoundChannels, kVoiceChannel, kLoopChannel, kMusicChannels})
            audio->setVolume(mask, false, 100);
        int16_t result = -2;
        EXPECT_EQ(run(optionsDialog, 0, std::string{c.press} + "^\x1b", result), "");
        EXPECT_EQ(audio->volume(kSoundChannels), c.volume);
        EXPECT_EQ(audio->volume(kLoopChannel), c.volume);
        EXPECT_EQ(settings.soundVolume, c.volume);
        EXPECT_EQ(audio->volume(kVoiceChannel), 100);
        EXPECT_EQ(audio->volume(kMusicChannels), 100);
    }
}

}  // namespace

/*
 * Runs script text through parseInputScript and compares the outcome as plain strings. For a good
 * script, describe turns the timed actions into one line joined with "; ", so a table row shows
 * the whole result; for a bad one the exact error message is compared. The last test goes through
 * loadInputScript, which reads the script from a file and puts the file's name before the message.
 * Both functions report failure with an empty optional and the reason in the error string.
 */
#include "host/inputscript.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>

#include "tests/support/process/tempdir.h"

namespace host {
namespace {

// One action in a few words, e.g. "50 down 1E41/2" or "0 button 0 up".
std::string describe(const ScriptAction& action) {
    // snprintf cuts a longer text to 127 characters, so a very long screenshot path would be
    // shortened in the result rather than overflow.
    char text[128];
    const Event& e = action.event;
    const auto millis = static_cast<unsigned long long>(action.millis);
    // Screenshot and End carry no event to print and return here; an Event action goes on to the
    // second switch.
    switch (action.kind) {
        case ScriptAction::Kind::Screenshot:
            std::snprintf(text, sizeof text, "%llu shot %s", millis, action.path.c_str());
            return text;
        case ScriptAction::Kind::End:
            std::snprintf(text, sizeof text, "%llu end", millis);
            return text;
        case ScriptAction::Kind::Event:
            break;
    }
    switch (e.type) {
        case Event::Type::KeyDown:
            std::snprintf(text, sizeof text, "%llu down %04X/%d", millis, e.key, e.shiftFlags);
            break;
        case Event::Type::KeyUp:
            // A key up shows no key word, just the shift flags that hold after it.
            std::snprintf(text, sizeof text, "%llu up/%d", millis, e.shiftFlags);
            break;
        case Event::Type::MouseMove:
            std::snprintf(text, sizeof text, "%llu move %d,%d", millis, e.x, e.y);
            break;
        case Event::Type::MouseButton:
            std::snprintf(text, sizeof text, "%llu button %d %s", millis, e.button,
                          e.pressed ? "down" : "up");
            break;
        case Event::Type::BreakKey:
            std::snprintf(text, sizeof text, "%llu break %04X", millis, e.key);
            break;
        case Event::Type::WindowClose:
            std::snprintf(text, sizeof text, "%llu close", millis);
            break;
    }
    return text;
}

std::string describe(const InputScript& script) {
    std::string text;
    for (const ScriptAction& action : script.actions) {
        // The separator depends on text being empty, which holds just for the first action because
        // describe returns something for each one.
        text += (text.empty() ? "" : "; ") + describe(action);
    }
    return text;
}

// Relative times count from where the line before ended. A click at 0 releases its button at 50,
// so "+0 key y" lands at 50; the text "ab" types its second character at 50, so "+100 key enter"
// lands at 150. A modifier written in front of a key gives no event of its own: it shows as flags
// on the key down and is gone again on the key up.
TEST(InputScriptTest, GoodScripts) {
    struct Case {
        const char* script;
        const char* actions;
    } cases[] = {
        {"0 key a", "0 down 1E61/0; 0 up/0"},
        {"100 key shift+a", "100 down 1E41/2; 100 up/0"},
        {"5 key alt+q", "5 down 1000/8; 5 up/0"},
        {"5 key ctrl+c", "5 break 2E03; 5 up/0"},
        {"5 ctrl-c\n6 break\n7 close", "5 break 2E03; 6 break 0000; 7 close"},
        {"0 keydown shift\n+10 key a\n+10 keyup shift", "0 up/2; 10 down 1E41/2; 10 up/2; 20 up/0"},
        {"0 key capslock\n1 key a", "0 up/0; 1 down 1E41/0; 1 up/0"},
        {"0 key f1\n0 key enter\n0 key esc",
         "0 down 3B00/0; 0 up/0; 0 down 1C0D/0; 0 up/0; "
         "0 down 011B/0; 0 up/0"},
        {"0 text \"Hi\"", "0 down 2348/2; 0 up/0; 50 down 1769/0; 50 up/0"},
        {"0 text \"a\\\"\"", "0 down 1E61/0; 0 up/0; 50 down 2822/2; 50 up/0"},
        {"0 text \"\"", ""},
        {"0 text \"ab\"\n+100 key enter",
         "0 down 1E61/0; 0 up/0; 50 down 3062/0; 50 up/0; "
         "150 down 1C0D/0; 150 up/0"},
        {"0 move 639 479", "0 move 639,479"},
        {"0 click left 10 20", "0 move 10,20; 0 button 0 down; 50 button 0 up"},
        {"0 click right\n+0 key y", "0 button 1 down; 50 button 1 up; 50 down 1579/0; 50 up/0"},
        {"0 press left\n+1 release left", "0 button 0 down; 1 button 0 up"},
        {"1000 screenshot out/a b.png", "1000 shot out/a b.png"},
        {"0 screenshot \"x y.png\"", "0 shot x y.png"},
        {"# a comment\n\n  \t\n  # another\n2000 end", "2000 end"},
        {"0 key a\r\n1 key b\r\n", "0 down 1E61/0; 0 up/0; 1 down 3062/0; 1 up/0"},
        {"\t 3 \t key   a  ", "3 down 1E61/0; 3 up/0"},
        {"500 screenshot a.png\n+10 key a", "500 shot a.png; 510 down 1E61/0; 510 up/0"},
        {"4294967295 end", "4294967295 end"},
    };
    for (const Case& c : cases) {
        std::string error;
        std::optional<InputScript> script = parseInputScript(c.script, error);
        // The script is dereferenced below, so an empty one has to end the test here.
        ASSERT_TRUE(script) << c.script << ": " << error;
        EXPECT_EQ(describe(*script), c.actions) << c.script;
    }
}

// Comment lines count towards the line number in the message. The latest time is 4294967295, so
// "+1" after it gives 4294967296 and is refused. A click lasts until 50, which is why a key at 10
// on the next line comes too early although the click itself began at 0.
TEST(InputScriptTest, BadScriptsSayTheLineAndTheFault) {
    struct Case {
        const char* script;
        const char* error;
    } cases[] = {
        {"0 jump", "line 1: unknown action \"jump\""},
        {"# comment\n0 key f13", "line 2: unknown key \"f13\""},
        {"0 key Enter", "line 1: unknown key \"Enter\""},
        {"0 key", "line 1: missing key name"},
        {"0", "line 1: missing action"},
        {"abc key a", "line 1: bad time \"abc\""},
        {"-5 key a", "line 1: bad time \"-5\""},
        {"+ key a", "line 1: bad time \"+\""},
        {"@100 key a", "line 1: bad time \"@100\""},
        {"99999999999 key a", "line 1: bad time \"99999999999\""},
        {"4294967295 key a\n+1 key b", "line 2: time 4294967296 is too late"},
        {"100 key a\n50 key b", "line 2: time 50 comes before the previous line's 100"},
        {"0 click left\n10 key a", "line 2: time 10 comes before the previous line's 50"},
        {"0 key a b", "line 1: unexpected \"b\""},
        {"0 text abc", "line 1: text must stand in double quotes"},
        {"0 text \"abc", "line 1: text must stand in double quotes"},
        {"0 text \"\xE9\"", "line 1: no key types \"\xE9\""},
        {"0 move 640 0", "line 1: x must be 0 to 639, not \"640\""},
        {"0 move 0 480", "line 1: y must be 0 to 479, not \"480\""},
        {"0 move 1", "line 1: y must be 0 to 479, not \"\""},
        {"0 click left 1", "line 1: y must be 0 to 479, not \"\""},
        {"0 click middle", "line 1: button must be left or right"},
        {"0 press", "line 1: button must be left or right"},
        {"0 screenshot", "line 1: missing path"},
        {"0 screenshot \"a.png", "line 1: unclosed quote in the path"},
        {"0 end\n# fine\n1 key a", "line 3: nothing may follow end"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(parseInputScript(c.script, error)) << c.script;
        EXPECT_EQ(error, c.error) << c.script;
    }
}

// The scripts are written through dir but opened by bare name, so the folder must be the working
// directory and dir must outlive the loads.
TEST(InputScriptTest, LoadingNamesTheFile) {
    ScopedTempDir dir;
    dir.write("good.txt", "0 key y\n");
    dir.write("bad.txt", "0 key y\n1 fly\n");
    std::string error;
    std::optional<InputScript> script = loadInputScript("good.txt", error);
    ASSERT_TRUE(script) << error;
    // One key line makes two actions, the down and the up.
    EXPECT_EQ(script->actions.size(), 2u);

    // The same error string is used for the loads that follow, so each failure has to replace the
    // message before it.
    EXPECT_FALSE(loadInputScript("bad.txt", error));
    EXPECT_EQ(error, "bad.txt: line 2: unknown action \"fly\"");
    EXPECT_FALSE(loadInputScript("missing.txt", error));
    EXPECT_THAT(error, testing::StartsWith("missing.txt: "));
    EXPECT_FALSE(loadInputScript(".", error));
    EXPECT_EQ(error, ".: the input script is a folder");
    // This device never comes to an end, so the loader has to stop at its limit of 16777216 bytes
    // (16 MiB) instead of reading on.
    EXPECT_FALSE(loadInputScript("/dev/zero", error));
    EXPECT_EQ(error, "/dev/zero: the input script is larger than 16777216 bytes");
}

}  // namespace
}  // namespace host

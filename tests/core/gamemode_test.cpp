// The game mode stack: requests applied by `GameMode::update`, which keeps
// the modes the request shares with the stack from the bottom up, cleans up
// the rest from the top down and sets up the new ones from the bottom up.
#include "core/gamemode.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Each set-up and clean-up, in order ("+A", "-A"), marked when the mode was
// not on top of the stack as its handler ran.
std::string events;

template <char Name>
GameMode* mode();

template <char Name, char Sign>
void note() {
    events += std::string(events.empty() ? "" : " ") + Sign + Name;
    if (GameMode::top() != mode<Name>())
        events += "(not on top)";
}

template <char Name>
GameMode* mode() {
    static GameMode m = {nullptr, 0, note<Name, '+'>, note<Name, '-'>, nullptr, nullptr, nullptr};
    return &m;
}

using Modes = std::vector<GameMode*>;

void request(const Modes& modes) {
    GameMode* m[GameMode::kMaxDepth + 1] = {};
    for (size_t i = 0; i < modes.size(); ++i)
        m[i] = modes[i];
    GameMode::setStack(m[0], m[1], m[2], m[3], m[4]);
}

Modes stack() {
    GameMode* m[GameMode::kMaxDepth] = {};
    const int depth = GameMode::saveStack(m);
    return Modes(m, m + depth);
}

class GameModeTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(GameMode::depth(), 0); }
    void TearDown() override {
        request({});
        GameMode::update();
        events.clear();
    }

    GameMode* const a = mode<'A'>();
    GameMode* const b = mode<'B'>();
    GameMode* const c = mode<'C'>();
};

TEST_F(GameModeTest, AnUpdateKeepsTheSharedBottomAndChangesTheRestInOrder) {
    const struct {
        const char* what;
        Modes from;
        std::vector<Modes> requests;
        const char* events;
    } cases[] = {
        {"a change at the top", {a, c}, {{a, b}}, "-C +B"},
        {"a change at the bottom", {a, b}, {{c, b}}, "-B -A +C +B"},
        {"a shorter stack only pops", {a, b, c}, {{a}}, "-C -B"},
        {"a longer one only pushes", {a}, {{a, b, c}}, "+B +C"},
        {"the same stack changes nothing", {a, b}, {{a, b}}, ""},
        {"of two requests before one update the second", {a}, {{a, b}, {a, c}}, "+C"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.what);
        request(test.from);
        GameMode::update();
        ASSERT_EQ(stack(), test.from);
        events.clear();
        for (const Modes& r : test.requests)
            request(r);
        EXPECT_TRUE(GameMode::pending());
        EXPECT_EQ(GameMode::update(), 0);
        EXPECT_FALSE(GameMode::pending());
        EXPECT_EQ(events, test.events);
        EXPECT_EQ(stack(), test.requests.back());
        request({});
        GameMode::update();
    }
}

}  // namespace

// The fight with the demo's beast in whole headless runs, played by the
// mouse and the keyboard alone: a click walks the party toward the forest,
// the beast comes to fight and combat stops the world while the centre
// brother is idle. Then either clicks on the beast make him strike it, blow
// by blow, or the space key lets the world run while his brothers, made
// aggressive by the option AutoAggression, fight it. Either way the beast
// cries out as blows hurt it, and once it is dead combat ends and the world
// runs freely again. The sound file of the run holds its cry alone, so what
// the run's sound record holds is the beast's pain.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/e2e/beast_fight.h"

namespace {

// The lawn where the second villager wanders (the upper left of the view);
// the health gauge under the pointer held over the beast where it stands
// beside the brothers.
constexpr Box kVillagerLawn{20, 20, 160, 180};
// The pause's mark over the centre brother, where he stands through the fight.
constexpr Box kPauseMarker{237, 199, 250, 211};
constexpr Box kBeastGauge{250, 215, 300, 223};
constexpr int kBeastX = 274, kBeastY = 190;

// The shots a second apart once the acts are over and nothing is done.
constexpr int kQuietShots = 4;

// The walk that brings the beast, the pause shot, the pointer held over the
// beast, and then `act` a little more than a second apart, a shot after
// each.
std::string fightScript(const std::string& act, int acts) {
    std::string script = std::string(kWalkToTheBeast) + "+31000 screenshot pause.png\n" +
                         ("+500 move " + std::to_string(kBeastX) + " " + std::to_string(kBeastY)) +
                         "\n+1000 screenshot hover.png\n";
    if (act != "click left")
        script += "+100 move 440 420\n";
    for (int i = 0; i < acts; ++i)
        script += "+100 " + act + "\n+1200 screenshot " + numberedShot("shot", i) + "\n";
    script += "+3000 screenshot " + numberedShot("quiet", 0) + "\n";
    for (int i = 1; i < kQuietShots; ++i)
        script += "+1000 screenshot " + numberedShot("quiet", i) + "\n";
    return script + "+100 key ctrl+c\n+500 key y\n";
}

std::vector<Picture> shots(const FightDir& dir, int count) {
    std::vector<Picture> pictures;
    for (int i = 0; i < count; ++i)
        pictures.push_back(shot(dir, numberedShot("shot", i)));
    return pictures;
}

// Combat is over: in the shots taken while nothing is done, the pale
// triangle that marks the pause no longer stands over the centre brother.
// Were the beast alive, combat would stop the world there, since he stands
// idle.
int unpausedQuietShots(const FightDir& dir, const Picture& pause) {
    int unpaused = 0;
    for (int i = 0; i < kQuietShots; ++i) {
        const Picture quiet = shot(dir, numberedShot("quiet", i));
        unpaused += quiet.width == 640 && differingPixels(quiet, pause, kPauseMarker) > 10;
    }
    return unpaused;
}

constexpr int kActs = 30;

TEST(DemoFightTest, ClicksOnTheBeastStrikeItUntilItDies) {
    FightDir dir;
    ASSERT_TRUE(dir.packed);
    dir.write("fight.txt", fightScript("click left", kActs));
    const Outcome run = runGame(dir, {"QZV2_HOST=headless", "QZV2_INPUT=fight.txt",
                                      "QZV2_AUDIO_OUT=" + (dir.path() / "fight.wav").string()});
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(run.errors, "");

    const Picture pause = shot(dir, "pause.png");
    const Picture hover = shot(dir, "hover.png");
    const std::vector<Picture> acts = shots(dir, kActs);
    ASSERT_EQ(pause.width, 640u);
    ASSERT_EQ(hover.width, 640u);
    for (const Picture& picture : acts)
        ASSERT_EQ(picture.width, 640u);
    // The world stands in the pause: the villager waits, the mark stays.
    EXPECT_EQ(differingPixels(pause, hover, kVillagerLawn), 0);
    EXPECT_EQ(differingPixels(pause, hover, kPauseMarker), 0);
    // The beast cries out only once the clicks have begun.
    const std::vector<int> cries = heardAt((dir.path() / "fight.wav").string());
    ASSERT_FALSE(cries.empty());
    EXPECT_GT(cries.front(), kPausedBy);
    // Its health gauge under the pointer has run out.
    EXPECT_GT(differingPixels(hover, acts[kActs - 1], kBeastGauge), 20);
    // Dead, it leaves the party in peace: combat is over.
    EXPECT_EQ(unpausedQuietShots(dir, pause), kQuietShots);
}

TEST(DemoFightTest, TheBrothersAggressionWinsTheFightWhileTheCentreBrotherWaits) {
    FightDir dir;
    ASSERT_TRUE(dir.packed);
    dir.write("wait.txt", fightScript("key space", kActs));
    const Outcome run = runGame(dir, {"QZV2_HOST=headless", "QZV2_INPUT=wait.txt",
                                      "QZV2_AUDIO_OUT=" + (dir.path() / "wait.wav").string()});
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(run.errors, "");

    const Picture pause = shot(dir, "pause.png");
    ASSERT_EQ(pause.width, 640u);
    const std::vector<int> cries = heardAt((dir.path() / "wait.wav").string());
    ASSERT_FALSE(cries.empty());
    EXPECT_GT(cries.front(), kPausedBy);
    EXPECT_EQ(unpausedQuietShots(dir, pause), kQuietShots);
}

}  // namespace

// The control panel in whole headless runs. The trio view shows the three
// brothers' blocks; a click on the second brother's portrait makes him the
// centre (the view follows him) and shows his block in the individual view,
// and a click on that portrait returns to the trio view. In a fight with the
// beast its blows lower the struck brother's gauge and wound his face, and
// his aggression button decides whether a brother strikes back. A game saved
// in the individual view loads in it. The screenshots are written into the
// run's folder; the rectangles compared are those the panel is built with.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screens/panel/controlpanel.h"
#include "screens/panel/healthgauges.h"
#include "screens/panel/manaindicator.h"
#include "tests/e2e/beast_fight.h"

namespace {

constexpr Box kMapView{20, 20, 460, 440};
// The strip right of the map view, down to the brother-select buttons.
constexpr Box kStrip{475, 20, 640, 462};

Box boxOf(const Rect16& r) {
    return {unsigned(r.x), unsigned(r.y), unsigned(r.x + r.width), unsigned(r.y + r.height)};
}

// The middle of a rectangle as a place of the input script ("x y").
std::string middle(const Rect16& r) {
    return std::to_string(r.x + r.width / 2) + " " + std::to_string(r.y + r.height / 2);
}

// The pixels of block `blockA`'s portrait in `a` that differ from those of
// block `blockB`'s portrait in `b`.
int portraitDifference(const Picture& a, int16_t blockA, const Picture& b, int16_t blockB) {
    const Box at = boxOf(inBlock(kPortraitRect, blockA));
    const unsigned dy = unsigned(kBlockStep * (blockB - blockA));
    int differing = 0;
    for (unsigned y = at.y0; y < at.y1; ++y)
        for (unsigned x = at.x0; x < at.x1; ++x)
            differing += a.colour(x, y) != b.colour(x, y + dy);
    return differing;
}

TEST(ControlPanelTest, APortraitClickMakesHimTheCentreAndShowsHisOwnView) {
    DaylightDemoDir dir;
    dir.write("panel.txt",
              "1500 move 200 150\n+1500 screenshot trio.png\n"
              "+100 click left 520 208\n+100 move 200 150\n+1500 screenshot individual.png\n"
              "+100 click left 520 58\n+100 move 200 150\n+1000 screenshot back.png\n"
              "+100 key ctrl+c\n+500 key y\n");
    const Outcome run = runGame(dir, {"QZV2_HOST=headless", "QZV2_INPUT=panel.txt"});
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(run.errors, "");

    const Picture trio = shot(dir, "trio.png");
    const Picture individual = shot(dir, "individual.png");
    const Picture back = shot(dir, "back.png");
    for (const Picture* shot : {&trio, &individual, &back})
        ASSERT_EQ(shot->width, 640u);

    // Three different faces in the trio view.
    EXPECT_GT(portraitDifference(trio, 0, trio, 1), 500);
    EXPECT_GT(portraitDifference(trio, 0, trio, 2), 500);
    // The individual view shows Osgarth's face in the first block, and
    // nothing of the trio's blocks below it.
    EXPECT_EQ(portraitDifference(individual, 0, trio, 1), 0);
    EXPECT_GT(portraitDifference(trio, 1, individual, 1), 500);
    // The view follows him.
    EXPECT_GT(differingPixels(trio, individual, kMapView), 1000);
    // Back in the trio view, the blocks stand as before.
    for (int16_t block = 0; block < 3; ++block)
        EXPECT_EQ(portraitDifference(back, block, trio, block), 0) << block;
}

// Held over Osgarth's red mana in his own view, the pointer reads "Red
// Mana: 30/30" below it; Tab closes the view under the still pointer, and
// the label goes with it instead of staying over Fenwic's portrait, whose
// own label ("Fenwic is: Normal") takes its place.
TEST(ControlPanelTest, APanelLabelGoesWithTheViewClosedUnderAStillPointer) {
    DaylightDemoDir dir;
    const Point16 redMana = {int16_t(ManaIndicator::kExtent.x + 25),
                             int16_t(ManaIndicator::kExtent.y + 25)};
    dir.write("label.txt", "1500 move 200 150\n" + click(middle(inBlock(kPortraitRect, 1))) +
                               "+300 move " + std::to_string(redMana.x) + " " +
                               std::to_string(redMana.y) +
                               "\n+1500 screenshot label.png\n"
                               "+100 key tab\n+800 screenshot closed.png\n"
                               "+100 key ctrl+c\n+500 key y\n");
    const Outcome run = runGame(dir, {"QZV2_HOST=headless", "QZV2_INPUT=label.txt"});
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(run.errors, "");

    const Picture label = shot(dir, "label.png");
    const Picture closed = shot(dir, "closed.png");
    for (const Picture* shot : {&label, &closed})
        ASSERT_EQ(shot->width, 640u);
    // The label's line under the pointer's arrow, in the pointer text's
    // light yellow.
    const Box line{unsigned(redMana.x - 38), unsigned(redMana.y + 18), unsigned(redMana.x + 60),
                   unsigned(redMana.y + 32)};
    const auto labelText = [](int r, int g, int b) { return r == 0xff && g == 0xf3 && b == 0xa2; };
    EXPECT_GT(countPixels(label, line, labelText), 100);
    EXPECT_GT(countPixels(closed, line, labelText), 100);
    int changed = 0;
    for (unsigned y = line.y0; y < line.y1; ++y)
        for (unsigned x = line.x0; x < line.x1; ++x)
            changed += (label.colour(x, y) == 0xfff3a2) != (closed.colour(x, y) == 0xfff3a2);
    EXPECT_GT(changed, 100);
}

// Held over Tamrel's health ball in the trio view, the pointer reads his
// "Health:" below it. Tab swaps in his own view, whose health ball lies at
// the same place: under the still pointer the label goes with the trio's
// ball and comes back with his own, without the pointer moving; Tab again
// brings it back over the trio's ball.
TEST(ControlPanelTest, APanelLabelComesBackOverWhatTheSwappedViewPutsUnderAStillPointer) {
    DaylightDemoDir dir;
    const Point16 ball = {int16_t(kGaugeRect.x + 16), int16_t(kGaugeRect.y + 16)};
    dir.write("ball.txt", "1500 move 200 150\n+300 move " + std::to_string(ball.x) + " " +
                              std::to_string(ball.y) +
                              "\n+1500 screenshot trio.png\n"
                              "+100 key tab\n+800 screenshot own.png\n"
                              "+100 key tab\n+800 screenshot back.png\n"
                              "+100 key ctrl+c\n+500 key y\n");
    const Outcome run = runGame(dir, {"QZV2_HOST=headless", "QZV2_INPUT=ball.txt"});
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(run.errors, "");

    // The label's line under the pointer's arrow, in the pointer text's
    // light yellow, the same in the three pictures.
    const Box line{unsigned(ball.x - 100), unsigned(ball.y + 14), 640u, unsigned(ball.y + 36)};
    const auto labelText = [](int r, int g, int b) { return r == 0xff && g == 0xf3 && b == 0xa2; };
    const Picture trio = shot(dir, "trio.png");
    ASSERT_EQ(trio.width, 640u);
    const int shown = countPixels(trio, line, labelText);
    EXPECT_GT(shown, 50);
    for (const char* name : {"own.png", "back.png"}) {
        SCOPED_TRACE(name);
        const Picture swapped = shot(dir, name);
        ASSERT_EQ(swapped.width, 640u);
        EXPECT_EQ(countPixels(swapped, line, labelText), shown);
    }
}

// A fight in which the brothers strike only when made aggressive by hand:
// the option AutoAggression is off, and the centre brother, Tamrel, only
// waits. The beast therefore strikes him alone, and nobody strikes it
// unless a button said so.
struct HandsOffFightDir : FightDir {
    HandsOffFightDir() {
        std::string ini = read("QZV2.INI");
        ini.replace(ini.find("AutoAggression=1"), 16, "AutoAggression=0");
        write("QZV2.INI", ini);
    }
};

constexpr int kWaits = 30;
// A shot before the walk, the walk that brings the beast, the shot of the
// pause, `act`, then kWaits presses of Space a little more than a second
// apart, with the pointer over the map and a shot after each.
std::string waitingFight(const std::string& act) {
    std::string script = "1400 screenshot before.png\n" + std::string(kWalkToTheBeast) +
                         "+31000 screenshot pause.png\n" + act + "+100 move 440 420\n";
    for (int i = 0; i < kWaits; ++i)
        script += "+100 key space\n+1200 screenshot " + numberedShot("wait", i) + "\n";
    return script + "+100 key ctrl+c\n+500 key y\n";
}

std::vector<Picture> waitShots(const ScopedTempDir& dir) {
    std::vector<Picture> shots;
    for (int i = 0; i < kWaits; ++i)
        shots.push_back(shot(dir, numberedShot("wait", i)));
    return shots;
}

// A brother's face follows his health: the beast's first blow only lowers
// Tamrel's gauge; a blow that brings him below two thirds or a third of
// his vitality shows a new face (hurt, badly wounded; a heavy blow may
// pass over the first), always together with a new picture of his gauge,
// and the last one is his death, when his buttons are ghosted. The brothers the beast
// does not strike keep their faces and gauges.
TEST(ControlPanelTest, TheBeastsBlowsLowerTheStruckBrothersGaugeAndWoundHisFace) {
    HandsOffFightDir dir;
    ASSERT_TRUE(dir.packed);
    dir.write("fight.txt", waitingFight(""));
    const Outcome run = runGame(dir, {"QZV2_HOST=headless", "QZV2_INPUT=fight.txt"});
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(run.errors, "");

    const Picture before = shot(dir, "before.png");
    const Picture pause = shot(dir, "pause.png");
    const std::vector<Picture> shots = waitShots(dir);
    ASSERT_EQ(before.width, 640u);
    ASSERT_EQ(pause.width, 640u);
    for (const Picture& shot : shots)
        ASSERT_EQ(shot.width, 640u);

    const Box face = boxOf(kPortraitRect);
    const Box gauge = boxOf(kGaugeRect);
    EXPECT_GT(differingPixels(before, pause, gauge), 20);
    EXPECT_EQ(differingPixels(before, pause, face), 0);

    std::vector<const Picture*> faces = {&pause};
    for (const Picture& shot : shots)
        if (differingPixels(*faces.back(), shot, face) > 0) {
            EXPECT_GT(differingPixels(*faces.back(), shot, gauge), 20) << faces.size();
            EXPECT_GT(differingPixels(*faces.back(), shot, face), 500) << faces.size();
            faces.push_back(&shot);
        }
    ASSERT_GE(faces.size(), 3u);
    EXPECT_LE(faces.size(), 4u);
    EXPECT_GT(differingPixels(pause, *faces.back(), boxOf(kBandingRect)), 100);
    EXPECT_EQ(differingPixels(pause, *faces[faces.size() - 2], boxOf(kBandingRect)), 0);
    // While he is hurt, Osgarth and Fenwic stand as at the start.
    for (int16_t block = 1; block < 3; ++block) {
        EXPECT_EQ(differingPixels(before, *faces[1], boxOf(inBlock(kPortraitRect, block))), 0);
        EXPECT_EQ(differingPixels(before, *faces[1], boxOf(inBlock(kGaugeRect, block))), 0);
    }
}

// Clicks on Osgarth's aggression button in the pause, then the fight runs
// while Tamrel waits. Made aggressive, Osgarth shows the angry face, his
// button is pressed, its hover text says so, and he strikes the beast,
// which cries out; clicked again, he is peaceful as before and the beast
// is never hurt.
TEST(ControlPanelTest, TheAggressionButtonDecidesWhetherHeStrikesTheBeast) {
    const Rect16 button = inBlock(kAggressionRect, 1);
    // The hover text, below the button, where the pointer rests on its
    // middle.
    const Box hoverText{unsigned(button.x - 29), unsigned(button.y + button.height + 1), 636,
                        unsigned(button.y + button.height + 19)};
    const struct {
        int clicks;
        bool aggressive;
    } cases[] = {{0, false}, {1, true}, {2, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.clicks);
        HandsOffFightDir dir;
        ASSERT_TRUE(dir.packed);
        std::string act = "+100 move " + middle(button) + "\n+500 screenshot hovered.png\n";
        for (int i = 0; i < c.clicks; ++i)
            act += "+100 click left\n";
        act += "+300 move 440 420\n+100 move " + middle(button) + "\n+500 screenshot again.png\n";
        dir.write("fight.txt", waitingFight(act));
        const Outcome run = runGame(dir, {"QZV2_HOST=headless", "QZV2_INPUT=fight.txt",
                                          "QZV2_AUDIO_OUT=" + (dir.path() / "fight.wav").string()});
        ASSERT_EQ(run.status, 0) << run.errors;
        EXPECT_EQ(run.errors, "");

        const Picture pause = shot(dir, "pause.png");
        const Picture hovered = shot(dir, "hovered.png");
        const Picture again = shot(dir, "again.png");
        const Picture waited = shot(dir, numberedShot("wait", 0));
        for (const Picture* shot : {&pause, &hovered, &again, &waited})
            ASSERT_EQ(shot->width, 640u);
        EXPECT_EQ(differingPixels(pause, waited, boxOf(button)) > 0, c.aggressive);
        EXPECT_EQ(portraitDifference(pause, 1, waited, 1) > 500, c.aggressive);
        EXPECT_EQ(differingPixels(hovered, again, hoverText) > 20, c.aggressive);
        EXPECT_GT(differingPixels(pause, hovered, hoverText), 100);
        EXPECT_EQ(heardAt((dir.path() / "fight.wav").string()).empty(), !c.aggressive);
    }
}

// The individual view of Fenwic, opened by a click on his portrait, saved
// by clicks through the options dialog; the program quits and starts again,
// a new game shows the trio view, and the loaded game the saved view.
TEST(ControlPanelTest, AGameSavedInTheIndividualViewLoadsInIt) {
    DaylightDemoDir dir;
    const std::string options = click(middle(kOptionsButtonRect));
    dir.write("first.txt", "1500 move 200 150\n" + click(middle(inBlock(kPortraitRect, 2))) +
                               "+100 move 200 150\n+1500 screenshot individual.png\n" + options +
                               click(kSaveButton) + "+500 text \"far\"\n" +
                               click(kFormActionButton) + click(kResumeButton) + options +
                               click(kQuitButton) + click(kQuestionQuitButton));
    const Outcome saved = runGame(dir, {"QZV2_HOST=headless", "QZV2_INPUT=first.txt"});
    ASSERT_EQ(saved.status, 0) << saved.errors;
    EXPECT_EQ(saved.errors, "");
    ASSERT_GE(dir.read("000.SAV").size(), 128u);

    dir.write("second.txt", "1500 move 200 150\n+100 screenshot new.png\n" + options +
                                click(kLoadButton) + click(kFormActionButton) +
                                "+100 move 200 150\n+800 screenshot loaded.png\n"
                                "+100 key o\n+500 key q\n+500 key q\n");
    const Outcome loaded = runGame(dir, {"QZV2_HOST=headless", "QZV2_INPUT=second.txt"});
    ASSERT_EQ(loaded.status, 0) << loaded.errors;
    EXPECT_EQ(loaded.errors, "");

    const Picture individual = shot(dir, "individual.png");
    const Picture fresh = shot(dir, "new.png");
    const Picture back = shot(dir, "loaded.png");
    for (const Picture* shot : {&individual, &fresh, &back})
        ASSERT_EQ(shot->width, 640u);
    // Fenwic's face heads the individual view, over his pies and mana wells.
    EXPECT_EQ(portraitDifference(individual, 0, fresh, 2), 0);
    const Box mana = boxOf(ManaIndicator::kExtent);
    EXPECT_GT(differingPixels(fresh, individual, mana), area(mana) / 2);
    // The loaded game shows it as it was saved.
    EXPECT_EQ(differingPixels(individual, back, kStrip), 0);
}

}  // namespace

// The walk sweep: from many starts of the demo game, the band settled round
// its leader as play leaves it, clicks of the player's on the ground round
// the leader, each as a quick click and as a held button. Ground that the
// leader could reach alone (his path search, his brothers taken away) is
// ground that the click gets him to: into the tile clicked or within 8
// units of it, within 20 s (where the only way round leads away first, the
// walk there takes a while); any click that does not is listed with its
// start, so that it can be played again.
// Ground no lone walker reaches is no failure here, nor a click while a
// brother fights (the beast hunts the band, and the fight decides where its
// brothers stand). After any click no brother stands on no ground.
//
// A case is a leader and a kind of start; it plays its starts (seeded
// spots of that kind) and their clicks, each start in a child process.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "core/time/gameclock.h"
#include "media/ail/ail.h"
#include "objects/neighbours/world.h"
#include "tests/support/demo/play_screen_test.h"
#include "tests/support/demo/played_actions.h"
#include "tests/support/motion/apart.h"
#include "tests/support/process/forked_run.h"
#include "tests/support/process/sanitized.h"
#include "tests/support/screen/fake_host.h"
#include "tests/walksweep/walkground.h"
#include "tests/walksweep/walkplay.h"
#include "tests/walksweep/walkstarts.h"

namespace {

constexpr int16_t kNewGameSlot = 1;
constexpr int16_t kStartSlot = 2;
// Starts of each kind a case plays: spots of the kind, in an order the
// case's seed shuffles, tried in turn until this many are reached; half as
// many under the sanitizers, which run several times slower.
constexpr int kStartsPerCase = kSanitized ? 2 : 4;
constexpr int kPicksPerCase = 12;
// A start's child has this long to play it and its clicks (a few seconds
// in the release build).
constexpr unsigned kStartSeconds = kSanitized ? 500 : 200;
// Where the child writes what the start came to.
constexpr const char* kResults = "start.txt";
// The clicks: about 24, 40 and 56 units from the leader (the larger of
// |du| and |dv| plus half the smaller) in each of eight directions.
constexpr int16_t kDistances[] = {24, 40, 56};
// The doorway's tile in the village and in the house.
constexpr TilePoint kVillageDoorway{27 * 16 + 8, 17 * 16 + 8, 0};
constexpr TilePoint kHouseDoorway{11 * 16 + 8, 8 * 16 + 8, 0};
constexpr const char* kKindOfClick[] = {"quick click", "held button"};

struct Aim {
    TilePoint offset;
    const char* what;
};

// The eight directions at each distance: straight along u or v, or
// diagonal with du = dv = distance / 1.5.
std::vector<Aim> aimsRound() {
    static const char* const names[] = {"+u", "+u+v", "+v", "-u+v", "-u", "-u-v", "-v", "+u-v"};
    static const int du[] = {1, 1, 0, -1, -1, -1, 0, 1}, dv[] = {0, 1, 1, 1, 0, -1, -1, -1};
    std::vector<Aim> aims;
    for (const int16_t d : kDistances)
        for (int e = 0; e < 8; ++e) {
            const int16_t step = du[e] && dv[e] ? int16_t(std::lround(d / 1.5)) : d;
            aims.push_back({{int16_t(du[e] * step), int16_t(dv[e] * step), 0}, names[e]});
        }
    return aims;
}

struct SweepCase {
    int16_t leader;
    StartKind kind;
};

// The seed of a case's starts, moved on by WALK_SWEEP_SEED when it is set:
// the sweep then plays other spots of each kind.
uint32_t caseSeed(const SweepCase& c) {
    const char* more = std::getenv("WALK_SWEEP_SEED");
    return uint32_t(1000 * (int(c.kind) + 1) + 100 * c.leader) +
           (more ? uint32_t(std::strtoul(more, nullptr, 10)) : 0u);
}

std::string caseName(const testing::TestParamInfo<SweepCase>& info);

void PrintTo(const SweepCase& c, std::ostream* out) {
    *out << caseName({c, 0});
}

std::string caseName(const testing::TestParamInfo<SweepCase>& info) {
    static const char* const leaders[] = {"Tamrel", "Osgarth", "Fenwic"};
    std::string name =
        std::string(leaders[info.param.leader]) + "_" + startKindName(info.param.kind);
    for (char& c : name)
        if (c == ' ')
            c = '_';
    return name;
}

class WalkSweepTest : public PlayScreenTest, public testing::WithParamInterface<SweepCase> {
protected:
    WalkSweepTest() : PlayScreenTest({.savesHere = true, .bufferedMessages = true}) {}
    void SetUp() override {
        PlayScreenTest::SetUp();
        // No one answers a fatal report's requester: it ends at once.
        machine.closed = true;
        stepClockByPasses(machine);
        writeSavedGame(kNewGameSlot, "new game");
        // The music's synthesiser loads on a thread of its own, which a
        // start's child would lack while it held a lock the child needs.
        ailWaitForSynthesisers();
    }
    void TearDown() override {
        machine.passStep = 0;
        PlayScreenTest::TearDown();
    }

    FakeHost machine;
};

// What a click came to.
enum class Verdict {
    outOfView,
    onAThing,
    offTheGround,
    inAFight,
    tookHimThere,
    unreachableAlone,
    stuck
};
constexpr int kVerdicts = int(Verdict::stuck) + 1;

Verdict judge(const ClickOutcome& o, int16_t slot) {
    if (!o.inView)
        return Verdict::outOfView;
    if (o.under != Nothing)
        return Verdict::onAThing;
    if (o.offTheGround)
        return Verdict::offTheGround;
    if (o.inAFight)
        return Verdict::inAFight;
    if (o.arrived)
        return Verdict::tookHimThere;
    return loneWalkerReaches(slot, o.clicked) ? Verdict::stuck : Verdict::unreachableAlone;
}

std::string stuckLine(const std::string& start, ClickKind kind, const char* aim,
                      const ClickOutcome& o) {
    std::ostringstream line;
    line << "start " << start << "; " << kKindOfClick[int(kind)] << " " << aim << " at pixel ("
         << o.x << ", " << o.y << "), ground (" << o.clicked.u << ", " << o.clicked.v << ", "
         << o.clicked.z << "); from " << apart(o.from, o.clicked) << " units off, came nearest at ("
         << o.closest.u << ", " << o.closest.v << "), " << apart(o.closest, o.clicked)
         << " units off, within 20 s; a brother stood " << o.brotherApart
         << " from the ground clicked";
    return line.str();
}

// A line of the results that names brothers standing on no ground after a
// click, any click, and the start and click it came after.
constexpr const char* kOffTheGround = "off the ground: ";

void noteOffTheGround(std::vector<std::string>& lines, const std::string& after) {
    const std::string off = brothersOffTheGround();
    if (!off.empty())
        lines.push_back(kOffTheGround + off + " after " + after);
}

// Plays the start and its clicks, and writes what they came to into the
// file of results: "unreached" when play did not get to the start; else
// "reached" and the count of each verdict on the first line, and a line for
// each stuck click and for each click after which a brother stood on no
// ground.
int playStart(FakeHost& machine, const WalkStart& start) {
    std::ofstream results(kResults);
    const std::optional<ReachedStart> reached =
        reachStart(machine, kNewGameSlot, start, kStartSlot);
    if (!reached) {
        results << "unreached\n";
        return 0;
    }
    std::vector<Aim> aims = aimsRound();
    const TilePoint doorway = start.kind == StartKind::inHouse ? kHouseDoorway : kVillageDoorway;
    aims.push_back({doorway - reached->leader, "the doorway"});
    int counts[kVerdicts] = {};
    std::vector<std::string> stuck;
    for (const Aim& aim : aims)
        for (const ClickKind kind : {ClickKind::quick, ClickKind::held}) {
            const ClickOutcome o =
                playClick(machine, kStartSlot, reached->leader + aim.offset, kind);
            noteOffTheGround(stuck, "start " + describeStart(start, *reached) + "; " +
                                        kKindOfClick[int(kind)] + " " + aim.what);
            const Verdict verdict = judge(o, kStartSlot);
            ++counts[int(verdict)];
            if (verdict == Verdict::stuck)
                stuck.push_back(stuckLine(describeStart(start, *reached), kind, aim.what, o));
        }
    results << "reached";
    for (const int count : counts)
        results << " " << count;
    results << "\n";
    for (const std::string& line : stuck)
        results << line << "\n";
    return 0;
}

void expectOnTheGround(const std::vector<std::string>& offTheGround) {
    std::string list;
    for (const std::string& line : offTheGround)
        list += line + "\n";
    EXPECT_TRUE(offTheGround.empty())
        << offTheGround.size() << " times brothers stood on no ground:\n"
        << list;
}

TEST_P(WalkSweepTest, EveryClickOnGroundTheLeaderCouldReachAloneTakesHimThere) {
    const SweepCase c = GetParam();
    int starts = 0;
    int counts[kVerdicts] = {};
    std::vector<std::string> stuck, offTheGround;
    for (int n = 0; n < kPicksPerCase && starts < kStartsPerCase; ++n) {
        const WalkStart start{c.kind, c.leader, caseSeed(c), int16_t(n)};
        // Each start is played in a child of its own, from the state the
        // fixture set up: what play leaves outside the saved game (the
        // order of records in the pools, say) is then alike for each, so a
        // start plays the same alone as among the others.
        std::filesystem::remove(kResults);
        const std::string ended =
            runForked([&] { return playStart(machine, start); }, kStartSeconds);
        ASSERT_EQ(ended, "") << "pick " << n;
        std::istringstream results(dir.read(kResults));
        std::string reached;
        results >> reached;
        if (reached != "reached")
            continue;
        ++starts;
        for (int& count : counts) {
            int more = 0;
            results >> more;
            count += more;
        }
        results >> std::ws;
        for (std::string line; std::getline(results, line);)
            (line.starts_with(kOffTheGround) ? offTheGround : stuck).push_back(line);
    }
    const int onGround = counts[int(Verdict::tookHimThere)] +
                         counts[int(Verdict::unreachableAlone)] + counts[int(Verdict::stuck)];
    std::cout << caseName({c, 0}) << ": " << starts << " starts, " << onGround
              << " clicks on the ground (" << counts[int(Verdict::unreachableAlone)]
              << " of them not taken there but unreachable alone, " << stuck.size()
              << " stuck); left out: " << counts[int(Verdict::onAThing)] << " on things, "
              << counts[int(Verdict::outOfView)] << " out of view, "
              << counts[int(Verdict::offTheGround)] << " off the ground, "
              << counts[int(Verdict::inAFight)] << " in a fight\n";
    EXPECT_GE(starts, 1) << "no start of the kind was reached";
    std::string list;
    for (const std::string& line : stuck)
        list += line + "\n";
    EXPECT_TRUE(stuck.empty()) << stuck.size() << " of " << onGround
                               << " clicks on the ground did not take the leader there "
                                  "within 20 s:\n"
                               << list;
    expectOnTheGround(offTheGround);
}

std::vector<SweepCase> sweepCases() {
    std::vector<SweepCase> cases;
    for (int16_t leader = 0; leader < 3; ++leader)
        for (int kind = 0; kind < int(StartKind::count); ++kind)
            cases.push_back({leader, StartKind(kind)});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Starts, WalkSweepTest, testing::ValuesIn(sweepCases()), caseName);

// Entries into the house: the band set down up the path, the leader sent
// to the tile before the open door, and a click on the doorway (quick or
// held) at moments of the band's settling, from the moment he stands there
// while his brothers still walk to their places to after all three stand
// still. The door's spot takes the band in,
// where the brothers' places in the band round the leader may lie out in
// the dark beyond the doorway. After the click, and when the band has had
// time to settle in the room, the leader is in the house and no brother
// stands on no ground.
constexpr int kEntryMoments[] = {0,
                                 int(kGameTicksPerSecond) / 4,
                                 int(kGameTicksPerSecond) / 2,
                                 int(kGameTicksPerSecond),
                                 3 * int(kGameTicksPerSecond) / 2,
                                 2 * int(kGameTicksPerSecond),
                                 -1};
constexpr int kSettleInTheRoomTicks = 8 * int(kGameTicksPerSecond);

constexpr int kPlacesBeforeTheDoor = 6;

std::string entryName(int before, int moment, ClickKind kind) {
    return std::string(kKindOfClick[int(kind)]) + " on the doorway from place " +
           std::to_string(before) + " before the door " +
           (moment < 0 ? "with the band settled"
                       : std::to_string(moment) + " ticks after the leader came there");
}

// Plays an entry and writes into the file of results "played" when the
// click was played (not on a thing, such as a brother before the doorway),
// then a line for each time a brother stood on no ground, and one when the
// leader did not get in.
int playEntry(FakeHost& machine, int16_t leader, int before, int moment, ClickKind kind) {
    std::ofstream results(kResults);
    const std::string entry = entryName(before, moment, kind);
    if (!startEntry(machine, kNewGameSlot, leader, before, moment, kStartSlot)) {
        results << "unplayed\nno walk to the door before " << entry << "\n";
        return 0;
    }
    const ClickOutcome o = playClick(machine, kStartSlot, kVillageDoorway, kind);
    if (o.inView && o.under != Nothing) {
        results << "unplayed\n";
        return 0;
    }
    results << "played\n";
    std::vector<std::string> lines;
    noteOffTheGround(lines, entry);
    playPasses(kSettleInTheRoomTicks);
    noteOffTheGround(lines, entry + ", the band settled in the room");
    if (getCenterActor()->IDParent() == WorldBaseID) {
        const TilePoint at = getCenterActor()->getLocation();
        std::ostringstream line;
        line << "the leader did not get in: " << entry << ", ";
        if (!o.inView)
            line << "the doorway out of view";
        else
            line << "from (" << o.from.u << ", " << o.from.v << ") to (" << at.u << ", " << at.v
                 << "), the ground clicked (" << o.clicked.u << ", " << o.clicked.v << ")";
        lines.push_back(line.str());
    }
    for (const std::string& line : lines)
        results << line << "\n";
    return 0;
}

class HouseEntryTest : public WalkSweepTest {};

TEST_P(HouseEntryTest, TheBandGoesInAndNoBrotherStandsOnNoGround) {
    std::vector<std::string> failures;
    int played = 0;
    for (int before = 0; before < kPlacesBeforeTheDoor; ++before)
        for (const int moment : kEntryMoments)
            for (const ClickKind kind : {ClickKind::quick, ClickKind::held}) {
                std::filesystem::remove(kResults);
                const std::string ended = runForked(
                    [&] { return playEntry(machine, GetParam().leader, before, moment, kind); },
                    kStartSeconds);
                ASSERT_EQ(ended, "") << entryName(before, moment, kind);
                std::istringstream results(dir.read(kResults));
                std::string line;
                std::getline(results, line);
                played += line == "played";
                while (std::getline(results, line))
                    failures.push_back(line);
            }
    EXPECT_GT(played, 0);
    std::string list;
    for (const std::string& line : failures)
        list += line + "\n";
    EXPECT_TRUE(failures.empty()) << list;
}

std::vector<SweepCase> entryCases() {
    return {{0, StartKind::doorOpen}, {1, StartKind::doorOpen}, {2, StartKind::doorOpen}};
}

INSTANTIATE_TEST_SUITE_P(Entries, HouseEntryTest, testing::ValuesIn(entryCases()), caseName);

}  // namespace

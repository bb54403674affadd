// Patrol routes read from a data file of the test's own and from the demo
// world, and the walks of the route iterator.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actors/actorstate.h"
#include "actors/assignments/patrol.h"
#include "core/errors/errors.h"
#include "core/files/lebytes.h"
#include "core/random.h"
#include "core/resources/resfile.h"
#include "core/resources/resources.h"
#include "tests/support/demo/demo_world.h"
#include "tests/support/process/tempdir.h"
#include "tools/lib/resources/hreswriter.h"
#include "tools/lib/toolheap.h"

namespace {

using Bytes = std::vector<uint8_t>;
constexpr RES_ID kGroup = MAKE_ID('P', 'T', 'R', 'L');

// Low byte first, as the route data stores its words: 258 becomes 2, 1, and -1 becomes 0xFF, 0xFF.
void put16(Bytes& bytes, int value) {
    bytes.push_back(uint8_t(value & 0xFF));
    bytes.push_back(uint8_t(value >> 8 & 0xFF));
}

// Routes of the given waypoint counts; waypoint i of route r lies at
// (100 r + i, 10 i, r).
Bytes routes(const std::vector<int>& counts) {
    // A count of routes, then for each route its waypoint count and three words a waypoint.
    // routes({2, 3}) is thus 2 + (2 + 12) + (2 + 18) = 36 bytes.
    Bytes bytes;
    put16(bytes, int(counts.size()));
    for (size_t r = 0; r < counts.size(); r++) {
        put16(bytes, counts[r]);
        for (int i = 0; i < counts[r]; i++) {
            put16(bytes, int(100 * r) + i);
            put16(bytes, 10 * i);
            put16(bytes, int(r));
        }
    }
    return bytes;
}

// The routes live in globals, so each test goes through the same order: write or copy QZVDATA.HRS,
// point dataResFile at it with openData(), set worldCount, then call initPatrolRoutes(), which
// reads both.
class PatrolTest : public ::testing::Test {
protected:
    // The fixed seed keeps runs repeatable; buffering keeps the messages where failure() can read
    // them back.
    void SetUp() override {
        qzv2::srand(1);
        SetMessageBufferSize(4000);
        SetMessageBuffering(true);
    }
    // Runs before the fixture's members are destroyed, so dataResFile is cleared while its file
    // still exists. A test may have cleaned up the routes already, so the cleanup must bear a
    // second call.
    void TearDown() override {
        cleanupPatrolRoutes();
        worldCount = 0;
        dataResFile = nullptr;
        SetMessageBufferSize(128);
        SetMessageBuffering(false);
    }

    // A data file whose PTRL group holds these RTE resources by world, read
    // for `worlds` worlds.
    void load(int16_t worlds, const std::vector<std::pair<uint8_t, Bytes>>& resources) {
        HresWriter writer;
        writer.addGroup(kGroup);
        for (const auto& [world, data] : resources)
            writer.addResource(numberedId(MAKE_ID('R', 'T', 'E', 0), world), data);
        writer.write("QZVDATA.HRS");
        openData();
        worldCount = worlds;
        initPatrolRoutes();
    }
    void openData() {
        // The assignment destroys any file opened before, so dataResFile has to be set anew each
        // time.
        file = std::make_unique<ResourceFile>("QZVDATA.HRS", ".\\", "test");
        dataResFile = file.get();
    }
    // The last text of the failure of the routes' start-up (the resource
    // file may report its own first).
    static std::string failure() {
        // Earlier failures may still be in the buffer; its length now marks where this call's text
        // begins.
        const std::string before = MessageBufferText();
        try {
            initPatrolRoutes();
        } catch (const EngineError&) {
            const std::string text = std::string(MessageBufferText()).substr(before.size());
            // The search starts before the last character, so a closing newline does not count as
            // the break: "a\nb\n" gives "b\n". A single line is returned whole.
            const size_t end = text.find_last_of('\n', text.size() - 2);
            return end == std::string::npos ? text : text.substr(end + 1);
        }
        // No error gives an empty text, which matches none of the expected ones.
        return "";
    }

    // The waypoints visited, as their indices (-1 once the walk has ended).
    static std::vector<int> walk(PatrolRouteIterator it, int steps) {
        // The iterator is a copy, so the caller's stays put. As u is 100 r + i, its last two
        // digits are the index; steps past the end are taken too and must stay at NowherePoint.
        std::vector<int> visited;
        for (int i = 0; i < steps; i++, ++it)
            visited.push_back((*it).u == NowherePoint.u ? -1 : (*it).u % 100);
        return visited;
    }

    // Members are destroyed in reverse order: the file first, then the heap, and the directory
    // last.
    ScopedTempDir dir;
    ToolHeap heap{1u << 20};
    std::unique_ptr<ResourceFile> file;
};

TEST_F(PatrolTest, EachWorldGetsItsRoutesAndAWorldWithoutResourceNone) {
    load(3, {{0, routes({2, 3})}, {2, routes({1})}});
    ASSERT_NE(patrolRoutesOf(0), nullptr);
    EXPECT_EQ(patrolRouteList[0].routeCount, 2);
    EXPECT_EQ(patrolRouteList[0].offsets[0], 2);
    // Offsets are in bytes from the start of the data and point at a route's waypoint count: 2 for
    // the routes' count, 2 for route 0's own count and 12 for its two waypoints make 16.
    EXPECT_EQ(patrolRouteList[0].offsets[1], 2 + 2 + 6 * 2);
    EXPECT_EQ(patrolRouteData[0], patrolRouteList[0].routeData);
    EXPECT_EQ(patrolRouteList[1].routeData, nullptr);
    EXPECT_EQ(patrolRouteList[1].offsets, nullptr);
    EXPECT_EQ(patrolRoutesOf(1), nullptr);
    EXPECT_EQ(patrolRouteList[2].waypoint(0, 0), (TilePoint{0, 0, 0}));
    EXPECT_EQ(patrolRouteList[0].waypoint(1, 2), (TilePoint{102, 20, 1}));
    cleanupPatrolRoutes();
    EXPECT_EQ(patrolRouteList, nullptr);
    EXPECT_EQ(patrolRouteData, nullptr);
}

TEST_F(PatrolTest, BadDataAndAMissingGroupFailWithTheirTexts) {
    HresWriter other;
    other.addGroup(MAKE_ID('I', 'T', 'E', 'M'));
    other.addResource(MAKE_ID('S', 'N', 'D', 'T'), {0, 0, 0, 0});
    other.write("QZVDATA.HRS");
    openData();
    worldCount = 1;
    EXPECT_EQ(failure(), "Error accessing patrol route resource group.\n");
    EXPECT_EQ(patrolRouteList, nullptr);

    // 22 bytes cut to 21, so the last waypoint lacks half a word.
    Bytes shortRoute = routes({3});
    shortRoute.resize(shortRoute.size() - 1);
    Bytes negative = routes({1});
    // Bytes 2 and 3 are the first route's waypoint count, now -1 as a signed word.
    negative[2] = negative[3] = 0xFF;
    Bytes tooManyRoutes = routes({1});
    // Two routes are promised but the data ends after one. The lone byte in the loop below is too
    // short even for the count.
    tooManyRoutes[0] = 2;
    for (const Bytes& data : {shortRoute, negative, tooManyRoutes, Bytes{1}}) {
        HresWriter writer;
        writer.addGroup(kGroup);
        writer.addResource(MAKE_ID('R', 'T', 'E', 0), data);
        writer.write("QZVDATA.HRS");
        openData();
        EXPECT_EQ(failure(), "Unable to load the patrol route data") << data.size();
        EXPECT_EQ(patrolRouteList, nullptr);
    }
}

TEST_F(PatrolTest, TheIteratorWalksByItsFlags) {
    load(1, {{0, routes({1, 2, 3, 4})}});
    constexpr uint8_t alt = patrolRouteAlternate, rep = patrolRouteRepeat, rev = patrolRouteReverse;
    // Route r has r + 1 waypoints, and the length of `visited` sets the steps taken. Alternating
    // does not visit the turning point twice (0, 1, 2, 1, 0); without repeat it ends after one way
    // there and back.
    const struct {
        int16_t route;
        uint8_t flags;
        std::vector<int> visited;
    } cases[] = {
        {0, alt | rep, {0, 0, 0, 0}},
        {1, alt | rep, {0, 1, 0, 1, 0}},
        {2, alt | rep, {0, 1, 2, 1, 0, 1, 2, 1}},
        {2, 0, {0, 1, 2, -1, -1}},
        {2, rep, {0, 1, 2, 0, 1}},
        {3, rev | rep, {3, 2, 1, 0, 3, 2}},
        {3, rev, {3, 2, 1, 0, -1}},
        {3, alt, {0, 1, 2, 3, 2, 1, 0, -1}},
        {3, rev | alt, {3, 2, 1, 0, 1, 2, 3, -1}},
        {3, rev | alt | rep, {3, 2, 1, 0, 1, 2, 3, 2, 1}},
        // Only the caller's four flags are taken.
        {2, rep | patrolRouteInAlternate, {0, 1, 2, 0}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(walk(PatrolRouteIterator(0, c.route, c.flags), int(c.visited.size())), c.visited)
            << "route " << c.route << " flags " << int(c.flags);
}

TEST_F(PatrolTest, StartsAreClampedAndRandomWalksStayOnTheRoute) {
    load(1, {{0, routes({4})}});
    EXPECT_EQ(PatrolRouteIterator(0, 0, 0, 9).waypoint, 3);
    EXPECT_EQ(PatrolRouteIterator(0, 0, 0, -2).waypoint, 0);
    EXPECT_EQ(PatrolRouteIterator(0, 0, 0, 2).waypoint, 2);
    qzv2::srand(7);
    // The same seed is played twice: these rolls foretell the iterator's, which must draw exactly
    // one for its start and one for each step.
    const int first = qzv2::rand() % 4;
    const int second = qzv2::rand() % 4;
    qzv2::srand(7);
    PatrolRouteIterator it(0, 0, patrolRouteRandom);
    EXPECT_EQ(it.waypoint, first);
    ++it;
    EXPECT_EQ(it.waypoint, second);
}

TEST_F(PatrolTest, RoutesThatDoNotExistHaveEnded) {
    load(2, {{0, routes({2})}});
    // In turn: a route past the last, a negative one, a world without routes, and a world beyond
    // worldCount, which must not be looked up in the list.
    for (const PatrolRouteIterator& it :
         {PatrolRouteIterator(0, 1, 0), PatrolRouteIterator(0, -1, 0),
          PatrolRouteIterator(1, 0, patrolRouteRandom), PatrolRouteIterator(7, 0, 0, 1)}) {
        EXPECT_EQ(*it, NowherePoint);
        PatrolRouteIterator next = it;
        EXPECT_EQ(*++next, NowherePoint);
    }
}

TEST_F(PatrolTest, TheDemoVillageHasTheBeastsRound) {
    copyDemoFile("QZVDATA.HRS", ".");
    openData();
    worldCount = 2;
    initPatrolRoutes();
    ASSERT_NE(patrolRoutesOf(0), nullptr);
    EXPECT_EQ(patrolRouteList[0].routeCount, 1);
    EXPECT_EQ(patrolRoutesOf(1), nullptr);
    // Demo waypoints do not follow the 100 r + i pattern, so these are just the last two digits of
    // u; the third, 70, belongs to the 970 checked below.
    EXPECT_EQ(walk(PatrolRouteIterator(0, 0, patrolRouteRepeat), 5),
              (std::vector<int>{20, 20, 70, 70, 20}));
    EXPECT_EQ(*PatrolRouteIterator(0, 0, 0, 2), (TilePoint{970, 680, 0}));
}

}  // namespace

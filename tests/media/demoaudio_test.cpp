// The front end in a new game of the demo world, mixed by the headless host.
#include "core/platform/host.h"
#include "core/time/gameclock.h"
#include "host/headless/headlesshost.h"
#include "media/ail/ail.h"
#include "media/audio/audio.h"
#include "media/front/ambience.h"
#include "media/front/audiofront.h"
#include "media/front/music.h"
#include "tests/support/demo/demo_game_test.h"
#include "world/activeitems/tileactivity.h"
#include "world/view/mapview.h"
#include "world/view/roofs.h"
#include "world/view/tilemode.h"

namespace {

constexpr RES_ID kCombatOne = MAKE_ID('C', 'B', 'T', 1);
// The demo's one loop; the sources of the scripts name it too.
constexpr RES_ID kPondLoop = MAKE_ID('T', 'E', 'R', 1);

class DemoAudioTest : public DemoGameTest {
protected:
    void SetUp() override {
        previous_ = host::current();
        host::setCurrent(&host_);
        host_.keepAudio(true);
        // The music and the ambience keep their state for the program's
        // life; each test starts from the program's start.
        music = MusicState();
        ambience = AmbienceState();
        DemoGameTest::SetUp();
        allocTileDrawMap();
    }
    void TearDown() override {
        freeTileDrawMap();
        DemoGameTest::TearDown();
        host::setCurrent(previous_);
    }
    // The frames of the tile mode up to tick t, a frame a tick, each
    // followed by the host's pass.
    void framesUpTo(uint32_t t) {
        for (uint32_t tick = gameTime + 1; tick <= t; ++tick) {
            gameTime = tick;
            tileModeFrame();
            host_.endPass(false);
        }
    }
    int peakSince(size_t frame) const {
        int peak = 0;
        const std::vector<int16_t>& mix = host_.audio();
        for (size_t i = frame * 2; i < mix.size(); ++i)
            peak = std::max(peak, std::abs(int(mix[i])));
        return peak;
    }
    size_t framesMixed() const { return host_.audio().size() / 2; }
    // Whether a sound channel started the sound last.
    static bool heard(RES_ID id) {
        for (int channel = AudioInterface::kFirstSoundChannel; channel < audio->channelCount;
             ++channel)
            if (audio->channelLastId[channel] == id)
                return true;
        return false;
    }

    host::HeadlessHost host_;

private:
    host::Host* previous_ = nullptr;
};

TEST_F(DemoAudioTest, TheVillagePlaysACalmPieceAndThePondsLoop) {
    framesUpTo(64);
    const RES_ID calm = audio->currentMusicId;
    EXPECT_TRUE(calm == MAKE_ID('X', 'M', 'I', 1) || calm == MAKE_ID('X', 'M', 'I', 2) ||
                calm == MAKE_ID('X', 'M', 'I', 4))
        << calm;
    // The pond's metatile (1, 3) lies 19 tiles back along u and 10 on along v
    // from the brothers.
    EXPECT_EQ(audio->currentLoopId, kPondLoop);
    EXPECT_EQ(ambience.kind, 1);
    EXPECT_EQ(ambience.position.u, -152);
    EXPECT_EQ(ambience.position.v, 80);
    // The piece waits at its start while its synthesiser loads.
    ailWaitForSynthesisers();
    const size_t from = framesMixed();
    framesUpTo(200);
    EXPECT_GT(peakSince(from), 200);
}

TEST_F(DemoAudioTest, ASoundInAnotherWorldThanTheCentreActorsIsNotPlayed) {
    const Location inHouse{{440, 232, 0}, kVillage + 1};
    playSoundAt(kCombatOne, inHouse);
    EXPECT_EQ(audio->channelLastId[4], 0u);
    playSoundAt(kCombatOne, {{440, 232, 0}, kVillage});
    EXPECT_EQ(audio->channelLastId[4], kCombatOne);
}

// The house's door rattles while it is locked, creaks as it opens and
// shuts with a thud, each sound at the door, which the brothers hear.
TEST_F(DemoAudioTest, TheHousesDoorSoundsAsItIsUsed) {
    framesUpTo(8);
    ActiveItem* door = instanceAt(27, 17, ActiveItem::kindDoor);
    ASSERT_NE(door, nullptr);
    const RES_ID kLocked = MAKE_ID('T', 'A', 'G', 1);
    const RES_ID kOpens = MAKE_ID('T', 'A', 'G', 4);
    const RES_ID kShuts = MAKE_ID('T', 'A', 'G', 5);
    EXPECT_FALSE(door->use(kTamrel));
    EXPECT_TRUE(heard(kLocked));
    EXPECT_FALSE(heard(kOpens));
    door->instance.flags &= uint16_t(~ActiveItem::kLocked);
    EXPECT_TRUE(door->use(kTamrel));
    EXPECT_TRUE(heard(kOpens));
    for (int step = 0; step < 4; step++)
        updateTileActivityTasks();
    ASSERT_EQ(door->getState(), 3);
    framesUpTo(gameTime + 60);
    EXPECT_FALSE(heard(kShuts));
    EXPECT_TRUE(door->use(kTamrel));
    EXPECT_TRUE(heard(kShuts));
}

// The view's updates, eight of them: the ambience looks once. The first
// frames of a new game end the silence of its start.
void lookForAmbience() {
    for (int i = 0; i < 8; ++i)
        updateAmbientSound();
}

// Tamrel stands at tile (27, 14); the pond's metatile (1, 3) starts at tile
// (8, 24), 24 tiles away by the quick measure.
TEST_F(DemoAudioTest, TheNearestSourceAroundTheCentreActorChoosesTheLoop) {
    framesUpTo(8);
    const struct {
        const char* name;
        std::vector<Location> sources;
        TilePoint centre;
        int32_t kind;
        SoundPosition where;
        RES_ID loop;
    } cases[] = {
        {"the pond", {}, {440, 232, 0}, 1, {-152, 80}, kPondLoop},
        {"a source two tiles west",
         {{{408, 232, 0}, kVillage}},
         {440, 232, 0},
         kExplicitAmbience,
         {-16, 0},
         kPondLoop},
        {"a source of any world",
         {{{440, 264, 0}, Nothing}},
         {440, 232, 0},
         224,
         {0, 16},
         kPondLoop},
        {"a source in another world",
         {{{408, 232, 0}, kVillage + 1}},
         {440, 232, 0},
         1,
         {-152, 80},
         kPondLoop},
        {"nothing within four rings", {}, {960, 960, 0}, 0, {8192, 8192}, 0},
    };
    for (const auto& c : cases) {
        clearAmbientSources();
        for (const Location& where : c.sources)
            addAmbientSource(where, kPondLoop);
        actor(kTamrel)->move(Location{c.centre, kVillage});
        lookForAmbience();
        EXPECT_EQ(ambience.kind, c.kind) << c.name;
        EXPECT_EQ(ambience.position.u, c.where.u) << c.name;
        EXPECT_EQ(ambience.position.v, c.where.v) << c.name;
        EXPECT_EQ(audio->currentLoopId, c.loop) << c.name;
    }
}

TEST_F(DemoAudioTest, UnderARemovedRoofNoLoopPlaysAndAThirdSourceIsIgnored) {
    framesUpTo(8);
    lookForAmbience();
    ASSERT_EQ(audio->currentLoopId, kPondLoop);
    ripRoofID = 1;
    lookForAmbience();
    ripRoofID = 0;
    EXPECT_EQ(ambience.kind, 0);
    EXPECT_EQ(audio->currentLoopId, 0u);

    addAmbientSource({{424, 232, 0}, kVillage + 1}, MAKE_ID('F', 'A', 'R', '1'));
    addAmbientSource({{424, 232, 0}, kVillage + 1}, MAKE_ID('F', 'A', 'R', '2'));
    addAmbientSource({{424, 232, 0}, kVillage}, MAKE_ID('N', 'E', 'A', 'R'));
    lookForAmbience();
    EXPECT_EQ(ambience.kind, 1);
}

}  // namespace

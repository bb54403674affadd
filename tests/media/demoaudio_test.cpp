// The front end in a new game of the demo world, mixed by the headless host.
#include "core/gameclock.h"
#include "core/platform/host.h"
#include "host/headless/headlesshost.h"
#include "media/ambience.h"
#include "media/audio.h"
#include "media/audiofront.h"
#include "tests/support/demo_game_test.h"
#include "world/mapview.h"
#include "world/tilemode.h"

namespace {

constexpr RES_ID kCombatOne = MAKE_ID('C', 'B', 'T', 1);

class DemoAudioTest : public DemoGameTest {
protected:
    void SetUp() override {
        previous_ = host::current();
        host::setCurrent(&host_);
        host_.keepAudio(true);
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
    EXPECT_EQ(audio->currentLoopId, MAKE_ID('T', 'E', 'R', 1));
    EXPECT_EQ(ambience.kind, 1);
    EXPECT_EQ(ambience.position.u, -152);
    EXPECT_EQ(ambience.position.v, 80);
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

}  // namespace

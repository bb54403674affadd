// The proximity trigger with a probe script whose method 41 counts its calls
// and notes the player actor and the distance it was given. The "players" are
// plain objects of the store, which is all the trigger asks of them.
#include <string>
#include <vector>

#include "core/random.h"
#include "objects/updates/proximity.h"
#include "script/interp/machine.h"
#include "tests/objects/objfixture.h"

namespace {

enum ProbeWord : uint32_t { calls = 0, player = 2, distance = 4 };

constexpr const char* kProbe = R"(export Probe
data
calls: word 0
player: word 0
distance: word 0
class Probe
 method 41 Near
 method 143 none
code Events
Near:
 enter 0
 inc data[calls]
 pushword var[4]
 popword data[player]
 pushword var[20]
 popword data[distance]
 pushconst 1
 retval
)";

// Every place of the tests lies in one sector, so that moving an object is
// setting its point.
class ProximityTest : public ObjectTest {
protected:
    static constexpr ObjectID kTrigger = 5, kFirst = 6, kSecond = 7;

    void SetUp() override {
        ObjectTest::SetUp();
        scripts.unload();
        scripts.loadAsm(kProbe);
        GameObject* t = place(kTrigger, 0, kWorld, {520, 520, 0});
        t->hitPoints = 2;  // 256 units
        t->massCount = 100;
        place(kFirst, 0, kWorld, {520, 520, 0});
        place(kSecond, 0, kWorld, {520, 520, 0});
        qzv2::srand(1);
    }
    static uint16_t probe(ProbeWord at) { return spanWord(dataSpan().from(at)); }
    // How many of `tries` updates called the script.
    static int triggered(const std::vector<GameObject*>& players, const GameObject* center,
                         int tries) {
        const uint16_t before = probe(calls);
        int ran = 0;
        for (int i = 0; i < tries; i++)
            ran += proximityTrigger(kTrigger, players, center);
        EXPECT_EQ(probe(calls) - before, ran);
        return ran;
    }
};

TEST_F(ProximityTest, TheCentreActorStandingOnItTriggersItEveryTime) {
    EXPECT_EQ(triggered({obj(kFirst), obj(kSecond)}, obj(kFirst), 20), 20);
    EXPECT_EQ(probe(player), kFirst);
    EXPECT_EQ(probe(distance), 0);
}

TEST_F(ProximityTest, TheChanceFallsWithTheDistanceAndForOthersThanTheCentre) {
    const struct {
        int16_t du;
        bool center;
        int low, high;  // of 1000 tries
    } cases[] = {{0, false, 430, 570},
                 {128, true, 430, 570},
                 {128, false, 190, 310},
                 {256, true, 0, 0},
                 {257, true, 0, 0}};
    for (const auto& c : cases) {
        obj(kFirst)->location.u = int16_t(520 + c.du);
        const int n = triggered({obj(kFirst)}, c.center ? obj(kFirst) : nullptr, 1000);
        EXPECT_GE(n, c.low) << c.du;
        EXPECT_LE(n, c.high) << c.du;
    }
    obj(kFirst)->location.u = 520 + 160;
    triggered({obj(kFirst)}, obj(kFirst), 200);
    EXPECT_EQ(probe(distance), 10);  // the distance in sixteenths
}

TEST_F(ProximityTest, OnlyTheFirstPlayerInItsWorldDecides) {
    obj(kFirst)->location.u = 520 + 300;  // out of range: the second is not tried
    EXPECT_EQ(triggered({obj(kFirst), obj(kSecond)}, obj(kSecond), 10), 0);
    // A player in no world is passed over.
    obj(kFirst)->unlinkFromParent();
    EXPECT_EQ(triggered({obj(kFirst), obj(kSecond)}, obj(kSecond), 10), 10);
    EXPECT_EQ(probe(player), kSecond);
    // No range, no trigger.
    obj(kTrigger)->hitPoints = 0;
    EXPECT_EQ(triggered({obj(kSecond)}, obj(kSecond), 10), 0);
}

}  // namespace

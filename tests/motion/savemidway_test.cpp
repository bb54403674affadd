// A game saved while brothers walk and while two actors swing at each other
// goes on after loading exactly as it would have without the save: the same
// positions, motions and vitality frame by frame, under the seeded random
// generator and the stopped clock. Blows land (the struck accept the hit)
// and deal their damage, so the vitality counts too.
#include <ostream>
#include <vector>

#include "tests/motion/motionupdatefixture.h"

namespace {

// What one frame leaves in an actor.
struct Moment {
    TilePoint at;
    int motionType, counter;
    int16_t vitality;
    bool operator==(const Moment&) const = default;
    friend std::ostream& operator<<(std::ostream& out, const Moment& m) {
        return out << "(" << m.at.u << "," << m.at.v << "," << m.at.z << " motion " << m.motionType
                   << "/" << m.counter << " vitality " << m.vitality << ")";
    }
};

class SaveMidwayTest : public MotionUpdateTest {
protected:
    static Moment moment(Actor* a) {
        // The counter times a swing and a straight walk; in other motions
        // (a walk along a path, a hit's reaction) it is left over from the
        // record's last use and not saved.
        const MotionTask* t = actorMoveTask(a);
        const bool counts =
            t && (t->isMelee() || (t->isWalking() && t->flags & motionDirectionWalk));
        return {a->getLocation(), t ? int(t->motionType) : -1, counts ? int(t->counter) : 0,
                a->effStats.vitality};
    }
    // Each fighter that stands idle swings at the other again.
    static void swingAgain(Actor* a, Actor* b) {
        if (a->effStats.vitality > 0 && b->effStats.vitality > 0 && !actorMoveTask(a))
            MotionTask::oneHandedSwing(a, b);
    }
};

TEST_F(SaveMidwayTest, WalksAndAFightSavedMidwayGoOnTheSameAfterLoading) {
    const ObjectID walkers[] = {kBrother + 1, kBrother + 2};
    Actor* fighter = actor(kBrother);
    Actor* beast = actor(kBeast);
    place(actor(walkers[0]), onGround(27, 14, actor(walkers[0])));
    place(actor(walkers[1]), onGround(33, 14, actor(walkers[1])));
    ASSERT_TRUE(MotionTask::walkTo(actor(walkers[0]), onGround(27, 24, actor(walkers[0]))));
    ASSERT_TRUE(MotionTask::walkTo(actor(walkers[1]), onGround(20, 10, actor(walkers[1]))));
    place(fighter, onGround(10, 10, fighter));
    place(beast, onGround(11, 10, beast));
    // Enough vitality for both to live through the whole fight.
    fighter->effStats.vitality = beast->effStats.vitality = 1000;

    const auto step = [&] {
        swingAgain(fighter, beast);
        swingAgain(beast, fighter);
        frame();
    };
    qzv2::srand(5);
    for (int i = 0; i < 30; i++)
        step();
    ASSERT_NE(actorMoveTask(actor(walkers[0])), nullptr) << "still walking when saved";
    ASSERT_NE(actorMoveTask(fighter), nullptr) << "still fighting when saved";
    writeSavedGame(1, "midway");

    const auto later = [&] {
        qzv2::srand(11);
        std::vector<std::vector<Moment>> frames;
        for (int i = 0; i < 120; i++) {
            step();
            frames.push_back({moment(actor(walkers[0])), moment(actor(walkers[1])), moment(fighter),
                              moment(beast)});
        }
        return frames;
    };
    const std::vector<std::vector<Moment>> first = later();
    EXPECT_NE(first.front()[0].at, first.back()[0].at) << "the walk went on";
    int hits = 0;
    for (const std::vector<Moment>& f : first)
        hits += f[2].motionType == motionAcceptHit || f[3].motionType == motionAcceptHit;
    EXPECT_GT(hits, 0) << "blows landed";
    EXPECT_LT(first.back()[3].vitality, first.front()[3].vitality) << "and hurt";
    readSavedGame(1);
    fighter = actor(kBrother);
    beast = actor(kBeast);
    EXPECT_EQ(later(), first);
}

}  // namespace

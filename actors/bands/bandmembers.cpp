// Joining and leaving bands, and what a leader learns from its followers'
// senses.
#include <vector>

#include "actors/bands/band.h"
#include "actors/record/actor.h"
#include "core/errors/errors.h"
#include "core/random.h"
#include "objects/neighbours/actors.h"

namespace {

// Joins actors to a leader and parts them again, keeping two sides of one link in step: the
// follower's leader and the leader's band. bandWith and disband are the entry points; they use
// addFollower and removeFollower, which change the band side only, and set or clear the follower's
// leader themselves. A leader holds a band slot only while it has followers. The sense queries
// share one walk over the followers.
constexpr uint8_t kModeAttack = 2;

// The base chance, out of 0x8000, that losing a band member frightens a
// member of this combat behaviour.
int32_t fearChance(uint8_t combatBehavior) {
    return combatBehavior == 1 ? 0x4000 : combatBehavior == 3 ? 0x2000 : 0x1000;
}

// The loss frightens the rest less the more of them are left.
void frightenRemaining(Band* band) {
    // The lost member is already out of the band, so only those left count as support.
    const uint16_t w = bandSupport(band->memberCount);
    for (int16_t i = 0; i < band->memberCount; i++) {
        Actor* member = band->members[i];
        const uint8_t behaviour = actorProtoPart(member->actorProto()).combatBehavior;
        if (member->mode != kModeAttack || behaviour == 0)
            continue;
        const int32_t base = fearChance(behaviour);
        // With one member left w is 4096, so a base of 0x4000 (16384) loses 1024 and the chance is
        // 15360. The product fits in 32 bits, as w is below 65536 and the base at most 0x4000.
        const int32_t chance = base - (w * base) / 65536;
        if (qzv2::rand() <= chance)
            member->flags |= actorFlagAfraid;
    }
}

template <class Sense>
bool anyFollowerSenses(const Actor* leader, Sense sense) {
    const Band* band = leader->getFollowers();
    if (!band)
        return false;
    for (int16_t i = 0; i < band->memberCount; i++) {
        // The first follower in band order that senses something ends the search; later ones are
        // not asked.
        if (sense(band->members[i]))
            return true;
    }
    return false;
}

}  // namespace

uint16_t bandSupport(int16_t members) {
    uint16_t w = 0;
    // Each member adds a sixteenth of what is still missing to 65536: 4096 for one, 4096 + 3840 =
    // 7936 for two. The sum never reaches 65536, so the cast cannot wrap.
    for (int16_t i = 0; i < members; i++)
        w = static_cast<uint16_t>(w + (65536 - w) / 16);
    return w;
}

bool Actor::addFollower(Actor* member) {
    // Neither a follower nor a leader may be added, which keeps bands one level deep.
    VERIFY_TEXT(member->leader == 0, "newBandMember->leader == NULL");
    VERIFY_TEXT(member->followers == 0, "newBandMember->followers == NULL");
    Band* band = getFollowers();
    if (!band) {
        if (!(band = newBand()))
            return false;
        band->leader = this;
        setFollowers(band);
    }
    // The member's own leader is not set here; the caller does that, and only when this returns
    // true.
    return band->add(member);
}

void Actor::removeFollower(Actor* member) {
    // The member must still name this actor as its leader, so callers clear that field after this
    // call, not before.
    VERIFY_TEXT(member->getLeader() == this, "bandMember->leader == this");
    VERIFY_TEXT(followers != 0, "followers != NULL");
    Band* band = getFollowers();
    band->remove(member);
    // An emptied band gives its slot back, and followers is cleared with it so that it does not go
    // on naming a free slot.
    if (band->memberCount == 0) {
        deleteBand(band);
        followers = 0;
    } else {
        frightenRemaining(band);
    }
}

void Actor::bandWith(Actor* newLeader) {
    VERIFY_TEXT(leader == 0, "leader == NULL");
    // Asked to join a follower, the actor joins that follower's leader instead.
    if (newLeader->leader != 0) {
        newLeader = newLeader->getLeader();
        VERIFY_TEXT(newLeader->leader == 0, "newLeader->leader == NULL");
    }
    if (Band* band = getFollowers()) {
        // A copy is needed because each disband below takes a member out of the band, and the last
        // one gives the slot back.
        std::vector<Actor*> former(band->members, band->members + band->memberCount);
        for (Actor* member : former) {
            VERIFY_TEXT(member->getLeader() == this, "oldFollowers[ i ]->leader == this");
            member->disband();
        }
        VERIFY_TEXT(followers == 0, "followers == NULL");
        // The former followers come over only once this actor has joined; if it cannot, they stay
        // without a leader.
        if (newLeader->addFollower(this)) {
            setLeader(newLeader);
            for (Actor* member : former)
                member->bandWith(newLeader);
        }
    } else if (newLeader->addFollower(this)) {
        setLeader(newLeader);
    }
    actorEvaluateMode(this);
}

void Actor::disband() {
    if (leader != 0) {
        getLeader()->removeFollower(this);
        leader = 0;
        actorEvaluateMode(this);
    } else if (Band* band = getFollowers()) {
        // The members are released directly, not through removeFollower, so nobody is frightened
        // and the array does not shift under the loop.
        for (int16_t i = 0; i < band->memberCount; i++) {
            band->members[i]->leader = 0;
            actorEvaluateMode(band->members[i]);
        }
        deleteBand(band);
        followers = 0;
    }
}

bool Actor::followersCanSenseProtagonist(ObjectID& sensed, int16_t range) {
    return anyFollowerSenses(this, [&](Actor* m) { return m->canSenseProtagonist(sensed, range); });
}
bool Actor::followersCanSenseSpecificActor(ObjectID& sensed, int16_t range, ObjectID actor) {
    return anyFollowerSenses(
        this, [&](Actor* m) { return m->canSenseSpecificActor(sensed, range, actor); });
}
bool Actor::followersCanSenseSpecificObject(ObjectID& sensed, int16_t range, ObjectID obj) {
    return anyFollowerSenses(
        this, [&](Actor* m) { return m->canSenseSpecificObject(sensed, range, obj); });
}
bool Actor::followersCanSenseActorProperty(ObjectID& sensed, int16_t range, int16_t property) {
    return anyFollowerSenses(
        this, [&](Actor* m) { return m->canSenseActorProperty(sensed, range, property); });
}
bool Actor::followersCanSenseObjectProperty(ObjectID& sensed, int16_t range, int16_t property) {
    return anyFollowerSenses(
        this, [&](Actor* m) { return m->canSenseObjectProperty(sensed, range, property); });
}

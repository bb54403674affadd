// The action motions on the demo world, a frame at a time, with prototypes
// that record what the motions ask of them in place of the demo's.
#pragma once

#include <cstring>
#include <new>
#include <string>

#include "objects/prototypes/protoclasses.h"
#include "tests/motion/motionfixture.h"
#include "tests/support/motion/motions.h"
#include "world/neighbours/motion.h"

// What the recording prototypes were asked, as "name(args)" in order.
inline std::string acts;

inline void act(const std::string& name, std::initializer_list<int> args) {
    acts += name + "(";
    const char* sep = "";
    for (int a : args) {
        acts += sep + std::to_string(a);
        sep = ",";
    }
    acts += ") ";
}

// A strike, and the object that blocks it as the strike code asks.
inline bool noteStrike(ObjectID d, ObjectID e, ObjectID i) {
    act("strike", {d, e, i});
    const Actor* struck = asActor(GameObject::objectAddress(i));
    const MotionTask* defence = struck ? actorMoveTask(struck) : nullptr;
    if (GameObject* blocker =
            defence ? defence->blockingObject(GameObject::objectAddress(e)) : nullptr)
        act("blockedBy", {blocker->thisID()});
    return true;
}

// An object that records its uses, drops and strikes; as a launcher, it
// offers `missile` (Nothing: none).
class ActingProto : public ProtoObj {
public:
    using ProtoObj::ProtoObj;
    static inline ObjectID missile = Nothing;

    // The demo's script answers a use itself; the use is seen before it.
    bool setUseCursor(ObjectID d, ObjectID e) override { return note("use", {d, e}); }
    bool useOnAction(ObjectID d, ObjectID e, ObjectID i) override {
        return note("useOn", {d, e, i});
    }
    bool useOnTAIAction(ObjectID d, ObjectID e, ActiveItemID& i) override {
        return note("useOnTAI", {d, e, i});
    }
    bool useOnLocationAction(ObjectID d, ObjectID e, const Location& l) override {
        return note("useOnLocation", {d, e, l.u, l.v});
    }
    bool canDropAt(ObjectID, ObjectID, const Location&) override { return true; }
    bool dropAction(ObjectID d, ObjectID e, const Location& l, int16_t n) override {
        return note("drop", {d, e, l.u, n});
    }
    bool dropOnAction(ObjectID d, ObjectID e, ObjectID t, int16_t n) override {
        return note("dropOn", {d, e, t, n});
    }
    bool dropOnTAIAction(ObjectID d, ObjectID e, ActiveItemID i, const Location& l,
                         int16_t n) override {
        return note("dropOnTAI", {d, e, i, l.u, n});
    }
    bool strikeAction(ObjectID d, ObjectID e, ObjectID i) override { return noteStrike(d, e, i); }
    ObjectID selectMissile(ObjectID, ObjectID) override { return missile; }

private:
    static bool note(const char* name, std::initializer_list<int> args) {
        act(name, args);
        return true;
    }
};

// Actors that record the strikes they deal bare-handed.
class StrikingActorProto : public ActorProto {
public:
    using ActorProto::ActorProto;
    bool strikeAction(ObjectID d, ObjectID e, ObjectID i) override { return noteStrike(d, e, i); }
};

// A spell that records where it performs.
class ActingSpell : public SkillProto {
public:
    using SkillProto::SkillProto;
    bool implementAction(ObjectID caster, ObjectID target) override {
        act("spellAtObject", {caster, target});
        return true;
    }
    bool implementOnTAIAction(ObjectID caster, ActiveItemID item) override {
        act("spellAtTAG", {caster, item});
        return true;
    }
    bool implementOnLocationAction(ObjectID caster, const Location& loc) override {
        act("spellAtLocation", {caster, loc.u, loc.v});
        return true;
    }
};

class ActionMotionTest : public MotionTest {
protected:
    void SetUp() override {
        MotionTest::SetUp();
        acts.clear();
        ActingProto::missile = Nothing;
    }

    // The object's prototype becomes P (which adds no data), for every
    // object of that prototype.
    template <class P>
    static void recast(GameObject* o) {
        ASSERT_LE(sizeof(P), sizeof(ProtoObj)) << "fits where any prototype does";
        ProtoObj* old = o->proto();
        const ProtoRecord record = *old;
        old->~ProtoObj();
        new (old) P(record);
    }

    // The actor's prototype records the strikes it deals, for every actor of
    // that prototype.
    static void recastActor(Actor* a) {
        ActorProto* old = a->actorProto();
        const ProtoRecord record = *old;
        uint8_t part[kActorPartSize];
        std::memcpy(part, old->actorPart, sizeof part);
        old->~ActorProto();
        new (old) StrikingActorProto(record, part);
    }
    // One frame of the motion update.
    static void frame() { updateMotionTasks(); }
    // Frames until the actor's motion ends (the count includes the last
    // frame); -1 when it still runs after `limit` frames.
    static int framesToEnd(const Actor* a, int limit = 50) {
        for (int n = 1; n <= limit; n++) {
            frame();
            if (!actorMoveTask(a))
                return n;
        }
        return -1;
    }
    // The frame (1-based) in which the first act was recorded, -1 for none.
    static int framesToFirstAct(const Actor* a, int limit = 50) {
        for (int n = 1; n <= limit && actorMoveTask(a); n++) {
            frame();
            if (!acts.empty())
                return n;
        }
        return -1;
    }
    static std::string id(ObjectID i) { return std::to_string(i); }
    static void face(Actor* a, GameObject* target) {
        a->currentFacing = uint8_t(vectorDirection(target->getLocation() - a->getLocation()));
    }
};

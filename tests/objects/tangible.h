// A small game of tangible things for the tests of their classes: one actor
// standing in the world, prototypes of each class, free records for split
// stacks, and a script class without methods, so that every operation
// leaves its event to the class's action.
#pragma once

#include <cstring>
#include <functional>
#include <new>
#include <string>
#include <vector>

#include "actors/record/actor.h"

#include "core/panels/mouseptr.h"
#include "objects/grabinfo.h"
#include "objects/neighbours/actors.h"
#include "objects/prototypes/protoclasses.h"
#include "tests/objects/objfixture.h"
#include "tools/lib/art/spritewriter.h"
#include "world/neighbours/actors.h"
#include "world/sprites/appearance.h"

class TangibleTest : public ObjectTest {
protected:
    enum Proto : int16_t {
        rock,
        chest,
        key,
        arrow,
        sword,
        shield,
        armour,
        bow,
        document,
        wand,
        pebbles
    };
    static constexpr ObjectID kActor = ActorBaseID;
    static constexpr TilePoint kActorAt{1000, 1000, 0};

    void SetUp() override {
        ObjectTest::SetUp();
        scripts.unload();
        scripts.loadAsm("export Silent\nclass Silent\n method 143 none\n");
        freeProtos();
        setProtos({0, 21, 14, 2, 4, 25, 1, 7, 5, 33, 0});
        objectProto(arrow)->flags = protoMergeable;
        objectProto(pebbles)->flags = protoMergeable;
        objectProto(chest)->bulk = 10;
        objectProto(chest)->lockType = 5;
        objectProto(key)->lockType = 5;
        for (ObjectID id = 50; id < objectCount; id++)
            place(id, -1, ObjectLimbo, {0, 0, 0});
        objectLimboCount = static_cast<int16_t>(objectCount - 50);
        makeActor();
    }
    void TearDown() override {
        mouseInfo.replaceObject();
        cleanupMouseImage();
        GameObject* a = obj(kActor);
        actorHoldInLeftHand(a, Nothing);
        actorHoldInRightHand(a, Nothing);
        for (int place = 0; place < kArmourPlaces; place++)
            actorWear(a, Nothing, place);
        releaseActorAppearance(a);
        RMemFreeHandle(appearance_->poseList);
        appearance_->poseList = nullptr;
        initAppearances();
        actorProtos->~ActorProto();
        RMemFreePtr(actorProtos);
        RMemFreePtr(actorList);
        actorProtos = nullptr;
        actorList = nullptr;
        actorCount = actorProtoCount = 0;
        ObjectTest::TearDown();
    }

    // An actor of bulk 40, radius 8 and height 40.
    void makeActor() {
        ProtoRecord record{};
        record.bulk = 40;
        record.radius = 8;
        record.height = 40;
        const uint8_t part[kActorPartSize] = {};
        actorProtos = static_cast<ActorProto*>(RMemAllocPtr(sizeof(ActorProto), nullptr, "actor"));
        new (actorProtos) ActorProto(record, part);
        actorProtoCount = 1;
        // The store of a game has the three brothers at least; the other two
        // stand nowhere.
        actorCount = 3;
        actorList =
            static_cast<uint8_t*>(RMemAllocPtrClear(3 * kActorRecordSize, nullptr, "actor"));
        for (int i = 0; i < actorCount; i++)
            new (actorList + i * kActorRecordSize) GameObject();
        place(kActor, 0, kWorld, kActorAt);
        giveEveryAnimation();
    }

    // The actor holds an appearance of one frame in every facing of every
    // animation, and no sprites.
    void giveEveryAnimation() {
        initAppearances();
        AnimationRecord every;
        every.count.fill(1);
        const std::vector<uint8_t> poses =
            poseListBytes(std::vector<AnimationRecord>(64, every), {PoseRecord{}});
        appearance_ = appearanceOfHandle(1);
        appearance_->useCount = 1;
        appearance_->poseList = RMemAllocHandle(poses.size(), nullptr, "pose list");
        std::memcpy(*appearance_->poseList, poses.data(), poses.size());
        actorAt(0)->appearance = appearanceHandle(appearance_);
    }

    static ProtoObj* proto(ObjectID id) { return GameObject::protoAddress(id); }

    // A stack of `count` items.
    GameObject* stack(ObjectID id, int16_t p, ObjectID holder, TilePoint at, int16_t count) {
        GameObject* o = place(id, p, holder, at);
        o->massCount = count;
        return o;
    }

    ActorAppearance* appearance_ = nullptr;
};

// A small world for the sensor tests: the object test's world and demo
// script over a map of open ground (which the actors' sight and roofs read),
// with a rock (prototype 0) and a key (prototype 2, which object property 5
// seeks) among the objects, and three actors in the world.
#pragma once

#include <new>
#include <optional>
#include <vector>

#include "core/files/lebytes.h"
#include "objects/neighbours/actors.h"
#include "objects/prototypes/protos.h"
#include "objects/updates/sensors.h"
#include "tests/objects/objfixture.h"
#include "tests/support/world/tileworld.h"

class SensorFixture : public ObjectTest {
protected:
    static constexpr ObjectID kActors = ActorBaseID;
    static constexpr int16_t kRock = 0, kKey = 2;
    static constexpr int16_t kKeyProperty = 5;

    void SetUp() override {
        ObjectTest::SetUp();
        map.emplace(TileWorld{});
        ProtoRecord record{};
        record.radius = 8;
        record.height = 40;
        const uint8_t part[kActorPartSize] = {};
        actorProtos = static_cast<ActorProto*>(RMemAllocPtr(sizeof(ActorProto), nullptr, "actor"));
        new (actorProtos) ActorProto(record, part);
        actorProtoCount = 1;
        actorCount = 3;
        actorListSize = actorCount * kActorRecordSize;
        actorList = static_cast<uint8_t*>(RMemAllocPtrClear(actorListSize, nullptr, "actors"));
        for (int16_t i = 0; i < actorCount; i++)
            new (actorList + i * kActorRecordSize) GameObject();
    }
    void TearDown() override {
        cleanupSensorLists();
        actorProtos->~ActorProto();
        RMemFreePtr(actorProtos);
        RMemFreePtr(actorList);
        actorProtos = nullptr;
        actorList = nullptr;
        actorCount = actorProtoCount = 0;
        map.reset();
        ObjectTest::TearDown();
    }

    GameObject* actor(int16_t i, TilePoint at) { return place(kActors + i, 0, kWorld, at); }
    static void setEffectFlags(ObjectID actorId, uint32_t flags) {
        putLE32(reinterpret_cast<uint8_t*>(obj(actorId)) + 116, flags);
    }

    std::optional<LoadedTileWorld> map;
};

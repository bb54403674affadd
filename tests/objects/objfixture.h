// A small game for the object tests: a few prototypes, one world of 4 x 4
// sectors and an object store, made directly in a main heap of the test's own,
// and the demo world's script program, whose class every prototype names.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include "core/errors/errors.h"
#include "core/errors/msgout.h"
#include "core/memory/rmem.h"
#include "core/panels/mouseptr.h"
#include "core/random.h"
#include "motion/motionstate.h"
#include "objects/grabinfo.h"
#include "objects/prototypes/protos.h"
#include "objects/store/objects.h"
#include "screens/screenstate.h"
#include "script/interp/machine.h"
#include "script/scriptres.h"
#include "tests/support/process/tempdir.h"
#include "tests/support/script/started_scripts.h"
#include "tools/lib/toolheap.h"

class ObjectTest : public ::testing::Test {
protected:
    static constexpr int16_t kSectors = 4;
    static constexpr ObjectID kWorld = WorldBaseID;
    // The demo program's class (demo/scripts/demo.qsm).
    static constexpr uint16_t kDemoObject = 1;

    void SetUp() override {
        qzv2::srand(1);  // as the program starts
        SetMessageBufferSize(4000);
        SetMessageBuffering(true);
        scripts.loadDemo();
        setProtos({0, 21, 14, 2});
        makeStores(64);
        initMotionTasks();
    }
    void TearDown() override {
        // What the pointer holds and shows lives in this test's heap.
        mouseInfo.replaceObject();
        std::destroy_at(&mouseInfo);
        std::construct_at(&mouseInfo);
        cleanupMouseImage();
        // So do the nodes of the containers opened.
        cleanupContainerNodes();
        scripts.unload();
        // The motions point at the objects of this test.
        initMotionTasks();
        freeStores();
        freeProtos();
        SetMessageBufferSize(128);
        SetMessageBuffering(false);
        resetMessageOutputs();
    }

    // Object prototypes of these class numbers, radius 4 and height 8, of
    // the demo script class.
    void setProtos(const std::vector<int16_t>& classes) {
        objectProtos = static_cast<uint8_t*>(
            RMemAllocPtr(classes.size() * kObjectProtoEntrySize, nullptr, "test prototypes"));
        for (size_t i = 0; i < classes.size(); i++) {
            ProtoRecord record{};
            record.classNumber = classes[i];
            record.script = kDemoObject;
            record.radius = 4;
            record.height = 8;
            constructProto(objectProtos + i * kObjectProtoEntrySize, record);
        }
        objectProtoCount = static_cast<int16_t>(classes.size());
    }
    // The demo program's counts of the events it saw: its globals.
    enum DemoCount : uint32_t {
        demoUses = 0,
        demoTimers = 2,
        demoActivations = 4,
        demoDeactivations = 6,
        demoDeletions = 8
    };
    static uint16_t demoCount(DemoCount which) { return spanWord(dataSpan().from(which)); }

    // Prototype `index` rebuilt as a class of the test's own, keeping its
    // record.
    template <class Proto>
    static Proto* replaceProto(int16_t index) {
        ProtoObj* old = objectProto(index);
        const ProtoRecord record = *old;
        old->~ProtoObj();
        return new (old) Proto(record);
    }
    void freeProtos() {
        for (int16_t i = 0; i < objectProtoCount; i++)
            objectProto(i)->~ProtoObj();
        RMemFreePtr(objectProtos);
        objectProtos = nullptr;
        objectProtoCount = 0;
    }

    void makeStores(int16_t count) {
        objectCount = count;
        objectListSize = count * static_cast<int32_t>(sizeof(GameObject));
        objectList = static_cast<GameObject*>(RMemAllocPtr(objectListSize, nullptr, "objects"));
        for (int16_t i = 0; i < count; i++)
            new (objectList + i) GameObject();
        worldCount = 1;
        worldListSize = sizeof(GameWorld);
        worldList = static_cast<GameWorld*>(RMemAllocPtr(worldListSize, nullptr, "worlds"));
        GameWorld* w = new (worldList) GameWorld();
        w->sizeU = w->sizeV = kSectors * kSectorSize;
        w->sectorArraySize = kSectors;
        w->mapNum = 0;
        w->sectors = RMemAllocHandleClear(kSectors * kSectors * sizeof(Sector), nullptr, "sectors");
        RMemLockHandle(w->sectors);
        setCurrentWorld(kWorld);
    }
    void freeStores() {
        for (int16_t i = 0; worldList && i < worldCount; i++)
            if (worldList[i].sectors)
                RMemFreeHandle(worldList[i].sectors);
        RMemFreePtr(worldList);
        RMemFreePtr(objectList);
        worldList = nullptr;
        objectList = nullptr;
        worldCount = objectCount = 0;
        currentWorld = nullptr;
    }

    GameWorld* world() const { return worldList; }
    static GameObject* obj(ObjectID id) { return GameObject::objectAddress(id); }

    // Object `id` of a prototype, linked at a point of a holder.
    GameObject* place(ObjectID id, int16_t proto, ObjectID holder, TilePoint at) {
        GameObject* o = obj(id);
        o->protoNum = proto;
        o->location = at;
        o->linkIntoParent(holder);
        return o;
    }

    // The chain headed by a word, as identifiers.
    static std::vector<ObjectID> chain(ObjectID head) {
        std::vector<ObjectID> ids;
        for (ObjectID id = head; id != Nothing && ids.size() < 100; id = obj(id)->siblingID)
            ids.push_back(id);
        return ids;
    }

    ToolHeap heap{8u << 20};
    ScopedTempDir dir;
    StartedScripts scripts;
};

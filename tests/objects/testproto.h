// A prototype whose checks and actions are the test's, and objects of it for
// the tests of the object operations.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "objects/prototypes/protos.h"
#include "tests/objects/objfixture.h"

// What the test prototype's checks answer, and the actions it ran.
struct Stage {
    bool checks = true;
    bool useCursor = false;
    bool actionResult = true;
    std::vector<std::string> ran;
};
inline Stage stage;

inline std::string ids(std::initializer_list<int> values) {
    std::string text;
    for (int v : values)
        text += (text.empty() ? "" : ",") + std::to_string(v);
    return text;
}

// A prototype whose checks and actions are the test's. It adds no data, so
// it fits the prototype array.
class TestProto : public ProtoObj {
public:
    using ProtoObj::ProtoObj;
    bool act(const std::string& name, std::initializer_list<int> args) {
        stage.ran.push_back(name + "(" + ids(args) + ")");
        return stage.actionResult;
    }
    bool setUseCursor(ObjectID, ObjectID) override { return stage.useCursor; }
    bool canOpen(ObjectID, ObjectID) override { return stage.checks; }
    bool canDropAt(ObjectID, ObjectID, const Location&) override { return stage.checks; }
    bool canToggleLock(ObjectID, ObjectID, uint8_t) override { return stage.checks; }
    bool canContain(ObjectID, ObjectID) override { return stage.checks; }
    bool canContainAt(ObjectID, ObjectID, const TilePoint&) override { return stage.checks; }

    bool useAction(ObjectID d, ObjectID e) override { return act("use", {d, e}); }
    bool useOnAction(ObjectID d, ObjectID e, ObjectID i) override {
        return act("useOn", {d, e, i});
    }
    bool useOnTAIAction(ObjectID d, ObjectID e, ActiveItemID& i) override {
        return act("useOnTAI", {d, e, i});
    }
    bool useOnLocationAction(ObjectID d, ObjectID e, const Location& l) override {
        return act("useOnLocation", {d, e, l.u, l.context});
    }
    bool openAction(ObjectID d, ObjectID e) override { return act("open", {d, e}); }
    bool closeAction(ObjectID d, ObjectID e) override { return act("close", {d, e}); }
    bool takeAction(ObjectID d, ObjectID e, int16_t n) override { return act("take", {d, e, n}); }
    bool dropAction(ObjectID d, ObjectID e, const Location& l, int16_t n) override {
        return act("drop", {d, e, l.u, l.context, n});
    }
    bool dropOnTAIAction(ObjectID d, ObjectID e, ActiveItemID i, const Location& l,
                         int16_t n) override {
        return act("dropOnTAI", {d, e, i, l.context, n});
    }
    bool strikeAction(ObjectID d, ObjectID e, ObjectID i) override {
        return act("strike", {d, e, i});
    }
    bool spareActionA(ObjectID d, ObjectID e) override { return act("spareA", {d, e}); }
    bool spareActionB(ObjectID d, ObjectID e, ObjectID i) override {
        return act("spareB", {d, e, i});
    }
    bool spareActionC(ObjectID d, ObjectID e) override { return act("spareC", {d, e}); }
    bool damageAction(ObjectID d, ObjectID e, ObjectID t) override {
        return act("damage", {d, e, t});
    }
    bool acceptDamageAction(ObjectID d, ObjectID e, int8_t a, int8_t k, int8_t n, uint8_t s,
                            int8_t b) override {
        return act("acceptDamage", {d, e, a, k, n, s, b});
    }
    bool acceptHealingAction(ObjectID d, ObjectID e, int8_t a) override {
        return act("acceptHealing", {d, e, a});
    }
    bool acceptStrikeAction(ObjectID d, ObjectID e, ObjectID s, uint8_t l) override {
        return act("acceptStrike", {d, e, s, l});
    }
    bool acceptLockToggleAction(ObjectID d, ObjectID e, uint8_t k) override {
        return act("acceptLockToggle", {d, e, k});
    }
    bool acceptMixAction(ObjectID d, ObjectID e, ObjectID m) override {
        return act("acceptMix", {d, e, m});
    }
    bool acceptInsertionAction(ObjectID d, ObjectID e, ObjectID i, int16_t n) override {
        return act("acceptInsertion", {d, e, i, n});
    }
    bool acceptInsertionAtAction(ObjectID d, ObjectID e, ObjectID i, const TilePoint& w,
                                 int16_t n) override {
        return act("acceptInsertionAt", {d, e, i, w.u, n});
    }
};
static_assert(sizeof(TestProto) == sizeof(ProtoObj));

// Objects 5 and 6 of the test prototype, in the world; 7 acts on them. The
// prototype keeps the demo script class; it is number 2, the demo's key,
// whose every use the script handles (the chest's it leaves to the engine
// once its plate is read).
class ProtoOpsTest : public ObjectTest {
protected:
    static constexpr ObjectID kObj = 5, kOther = 6, kEnactor = 7;

    void SetUp() override {
        ObjectTest::SetUp();
        proto = replaceProto<TestProto>(2);
        place(kObj, 2, kWorld, {10, 10, 0});
        place(kOther, 2, kWorld, {20, 10, 0});
        place(kEnactor, 0, kWorld, {30, 10, 0});
        stage = Stage();
    }

    std::string ran() const {
        std::string text;
        for (const std::string& s : stage.ran)
            text += s + " ";
        return text;
    }

    TestProto* proto = nullptr;
};

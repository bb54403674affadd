// Mental objects, mental containers, skills and enchantments on a small world:
// a holder of the test's own records what is put into it.
#include <cstring>

#include "core/errors/errors.h"
#include "magic/speldefs.h"
#include "objects/grabinfo.h"
#include "objects/prototypes/protoclasses.h"
#include "tests/objects/testproto.h"

namespace {

// An actor prototype that notes the damage its actors take.
class HurtProto : public ActorProto {
public:
    using ActorProto::ActorProto;
    bool acceptDamageAction(ObjectID d, ObjectID e, int8_t a, int8_t k, int8_t n, uint8_t s,
                            int8_t b) override {
        stage.ran.push_back("acceptDamage(" + ids({d, e, a, k, n, s, b}) + ")");
        return true;
    }
};
static_assert(sizeof(HurtProto) == sizeof(ActorProto));

enum Proto : int16_t { idea, potionKind, skill, mindBox, thing, enchantment, holderProto, key };

class MentalTest : public ObjectTest {
protected:
    static constexpr ObjectID kHolder = 10, kPlaced = 5, kFirstFree = 40;
    static constexpr ObjectID kActor = ActorBaseID;

    void SetUp() override {
        ObjectTest::SetUp();
        freeProtos();
        setProtos({11, 22, 26, 12, 0, 8, 0, 14});
        replaceProto<TestProto>(holderProto);
        stage = Stage();
        for (ObjectID id = kFirstFree; id < objectCount; id++)
            place(id, -1, ObjectLimbo, {0, 0, 0});
        objectLimboCount = int16_t(objectCount - kFirstFree);
        place(kHolder, holderProto, kWorld, {40, 40, 0});
        // One actor record, enough to be an enactor.
        actorList = static_cast<uint8_t*>(RMemAllocPtr(kActorRecordSize, nullptr, "actors"));
        std::memset(actorList, 0, kActorRecordSize);
        new (actorList) GameObject();
        actorCount = 1;
    }
    void TearDown() override {
        RMemFreePtr(actorList);
        actorList = nullptr;
        actorCount = 0;
        ObjectTest::TearDown();
    }
    static bool isFree(ObjectID id) { return obj(id)->parentID == ObjectLimbo; }
    // The object put into the holder, or Nothing.
    static ObjectID inserted() {
        if (stage.ran.empty())
            return Nothing;
        int d, e, item;
        std::sscanf(stage.ran.back().c_str(), "acceptInsertionAt(%d,%d,%d", &d, &e, &item);
        return ObjectID(item);
    }
};

TEST_F(MentalTest, AMentalContainerHoldsIdeasSpellsAndSkillsOnly) {
    const struct {
        int16_t proto;
        bool held;
    } cases[] = {
        {idea, true}, {skill, true}, {potionKind, false}, {mindBox, false}, {thing, false}};
    place(6, mindBox, kWorld, {0, 0, 0});
    for (const auto& c : cases) {
        place(7, c.proto, kWorld, {0, 0, 0});
        EXPECT_EQ(objectProto(mindBox)->canContain(6, 7), c.held) << c.proto;
        obj(7)->unlinkFromParent();
    }
}

TEST_F(MentalTest, ADropIntoAHolderLeavesTheObjectAndInsertsAPlaceholderCopy) {
    for (bool accepted : {true, false}) {
        stage = Stage();
        stage.actionResult = accepted;
        place(kPlaced, idea, kWorld, {8, 8, 0});
        const int16_t freeBefore = objectLimboCount;
        EXPECT_EQ(objectProto(idea)->drop(kPlaced, kActor, {{1, 2, 0}, kHolder}, 1), accepted);
        ASSERT_EQ(stage.ran.size(), 1u);
        const ObjectID copy = inserted();
        EXPECT_NE(copy, kPlaced);
        EXPECT_EQ(stage.ran[0], "acceptInsertionAt(" + ids({kHolder, kActor, copy, 1, 1}) + ")");
        EXPECT_EQ(obj(kPlaced)->parentID, kWorld);
        EXPECT_TRUE(obj(copy)->objectFlags & isPlaceholder);
        // A refused copy goes back to the free records.
        EXPECT_EQ(isFree(copy), !accepted);
        EXPECT_EQ(objectLimboCount, accepted ? freeBefore - 1 : freeBefore);
        obj(kPlaced)->unlinkFromParent();
    }
}

TEST_F(MentalTest, DroppingOntoAPlaceholderReplacesIt) {
    GameObject* placeholder = place(6, idea, kHolder, {1, 2, 0});
    placeholder->objectFlags |= isPlaceholder;
    place(kPlaced, idea, kWorld, {8, 8, 0});
    const uint16_t deletions = demoCount(demoDeletions);
    const int16_t freeBefore = objectLimboCount;
    EXPECT_TRUE(objectProto(idea)->acceptDrop(6, kActor, kPlaced, 1));
    // The placeholder is deleted and its record serves the new copy.
    EXPECT_EQ(demoCount(demoDeletions), deletions + 1);
    EXPECT_EQ(objectLimboCount, freeBefore);
    ASSERT_EQ(stage.ran.size(), 1u);
    EXPECT_EQ(stage.ran[0], "acceptInsertionAt(" + ids({kHolder, kActor, 6, 1, 1}) + ")");
    EXPECT_EQ(obj(kPlaced)->parentID, kWorld);

    place(7, idea, kHolder, {1, 3, 0});
    stage = Stage();
    EXPECT_FALSE(objectProto(idea)->acceptDrop(7, kActor, kPlaced, 1));
    EXPECT_FALSE(isFree(7));
    EXPECT_TRUE(stage.ran.empty());
}

TEST_F(MentalTest, MentalObjectsCannotBeDroppedOnTheGroundAndTakeGoesOnThePointer) {
    place(kPlaced, idea, kHolder, {0, 0, 0});
    EXPECT_FALSE(objectProto(idea)->drop(kPlaced, kActor, {{1, 2, 0}, kWorld}, 1));
    EXPECT_TRUE(objectProto(idea)->take(kPlaced, kActor, 3));
    EXPECT_EQ(mouseInfo.getObjectId(), kPlaced);
    EXPECT_EQ(mouseInfo.intent, intentHolding);
    mouseInfo.replaceObject();
}

// A use on an object, a place or an active item too: the use was ordered
// before it runs, whatever the spell can target.
TEST_F(MentalTest, ASkillDroppedOrUsedOnAThingTheGroundOrAnItemCastsOnlyWhenItCanTargetThat) {
    place(kPlaced, skill, kHolder, {0, 0, 0});
    SpellDefinition* def = spellDefinition(static_cast<SkillProto*>(objectProto(skill))->spell());
    ASSERT_NE(def, nullptr);
    const uint8_t kinds = def->targetKinds;
    constexpr ActiveItemID kItem = 1;
    for (const bool atPlaces : {false, true}) {
        def->targetKinds = atPlaces ? uint8_t(spellTargetsLocations) : uint8_t(spellTargetsObjects);
        EXPECT_EQ(objectProto(skill)->drop(kPlaced, kActor, {{1, 2, 0}, kWorld}, 1), atPlaces);
        EXPECT_EQ(objectProto(skill)->useOnLocation(kPlaced, kActor, {{1, 2, 0}, kWorld}),
                  atPlaces);
    }
    // Enactor and target at one point: the sight line between them is clear.
    place(kActor, -1, kWorld, {40, 40, 0});
    for (const bool atObjects : {false, true}) {
        def->targetKinds =
            atObjects ? uint8_t(spellTargetsObjects) : uint8_t(spellTargetsLocations);
        EXPECT_EQ(objectProto(skill)->useOn(kPlaced, kActor, kHolder), atObjects);
    }
    obj(kActor)->unlinkFromParent();
    for (const bool atItems : {false, true}) {
        def->targetKinds = atItems ? uint8_t(spellTargetsTAGs) : uint8_t(spellTargetsLocations);
        EXPECT_EQ(objectProto(skill)->dropOnTAI(kPlaced, kActor, kItem, {{1, 2, 0}, kWorld}, 1),
                  atItems);
        EXPECT_EQ(objectProto(skill)->useOnTAI(kPlaced, kActor, kItem), atItems);
    }
    def->targetKinds = kinds;
    // Into a holder the holder's script is asked and its insertion runs.
    EXPECT_TRUE(objectProto(skill)->drop(kPlaced, kActor, {{1, 2, 0}, kHolder}, 1));
    EXPECT_TRUE(obj(inserted())->objectFlags & isPlaceholder);
}

// A use puts a skill or a key on the pointer for the player to aim, unless
// the pointer holds something by then: the use motion runs a world step or
// more after the double click that ordered it, and a press in between may
// have taken another thing, which stays. A key's use is the pointer's
// either way: no use script runs.
TEST_F(MentalTest, AUseAimedWithThePointerTakesOnlyAFreePointer) {
    constexpr ObjectID kKey = kPlaced + 2;
    place(kPlaced, skill, kActor, {0, 0, 0});
    place(kPlaced + 1, idea, kHolder, {0, 0, 0});
    place(kKey, key, kActor, {0, 0, 0});
    SpellDefinition* def = spellDefinition(static_cast<SkillProto*>(objectProto(skill))->spell());
    ASSERT_NE(def, nullptr);
    const uint8_t kinds = def->targetKinds;
    def->targetKinds = spellTargetsObjects;
    const struct {
        const char* what;
        ObjectID used;
        bool (*use)(ObjectID);
        bool usedOnAFullPointer;
    } cases[] = {
        {"a skill", kPlaced, [](ObjectID d) { return objectProto(skill)->useAction(d, kActor); },
         false},
        {"a key", kKey, [](ObjectID d) { return objectProto(key)->setUseCursor(d, kActor); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(objectProto(idea)->take(kPlaced + 1, kActor, 1));
        EXPECT_EQ(c.use(c.used), c.usedOnAFullPointer);
        EXPECT_EQ(mouseInfo.getObjectId(), kPlaced + 1);
        EXPECT_EQ(mouseInfo.intent, intentHolding);
        mouseInfo.replaceObject();
        EXPECT_TRUE(c.use(c.used));
        EXPECT_EQ(mouseInfo.getObjectId(), c.used);
        EXPECT_EQ(mouseInfo.intent, intentUseOn);
        mouseInfo.replaceObject();
    }
    def->targetKinds = kinds;
}

// A skill dropped on an object casts at it only where the object lies
// directly in a world; on one in a container, even one the enactor shares
// (where the spell could reach it), or in a hand, the object takes the drop,
// which the holder's kind answers with an insertion. Where enactor and
// target stand at one point, the sight line between them is clear.
TEST_F(MentalTest, ASkillDroppedOnAnObjectCastsOnlyWhenTheObjectLiesInAWorld) {
    constexpr ObjectID kTarget = 11;
    place(kPlaced, skill, kActor, {0, 0, 0});
    SpellDefinition* def = spellDefinition(static_cast<SkillProto*>(objectProto(skill))->spell());
    ASSERT_NE(def, nullptr);
    const uint8_t kinds = def->targetKinds;
    def->targetKinds = spellTargetsObjects;
    const struct {
        const char* where;
        ObjectID enactorIn, targetIn;
        bool cast;
    } cases[] = {
        {"in the world", kWorld, kWorld, true},
        {"in a container", kHolder, kHolder, false},
        {"in a hand", kWorld, kActor, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        stage = Stage();
        place(kActor, -1, c.enactorIn, {40, 40, 0});
        place(kTarget, holderProto, c.targetIn, {40, 40, 0});
        EXPECT_TRUE(objectProto(skill)->dropOn(kPlaced, kActor, kTarget, 1));
        const std::vector<std::string> accepted{"acceptInsertion(" +
                                                ids({kTarget, kActor, kPlaced, 1}) + ")"};
        EXPECT_EQ(stage.ran, c.cast ? std::vector<std::string>{} : accepted);
        obj(kTarget)->unlinkFromParent();
        obj(kActor)->unlinkFromParent();
    }
    def->targetKinds = kinds;
}

TEST_F(MentalTest, MentalSpritesComeFromTheMentalBankUnmirrored) {
    ProtoObj* p = objectProto(idea);
    p->groundSprite = 7;
    p->iconSprite = 9;
    p->flags = protoMirrored;
    GameObject* o = place(kPlaced, idea, kHolder, {0, 0, 0});
    const struct {
        int16_t view;
        OrientedSprite::Bank bank;
        int16_t number;
    } cases[] = {{0, OrientedSprite::mentalBank, 7},
                 {1, OrientedSprite::mentalBank, 9},
                 {2, OrientedSprite::mentalBank, 9},
                 {3, OrientedSprite::none, 0}};
    for (const auto& c : cases) {
        const OrientedSprite s = p->getOrientedSprite(o, c.view, -1);
        EXPECT_EQ(s.bank, c.bank) << c.view;
        EXPECT_EQ(s.number, c.number) << c.view;
        EXPECT_FALSE(s.mirrored);
    }
    uint8_t table[256];
    p->getColorTable(table);
    EXPECT_EQ(table[0], 0);
    EXPECT_EQ(table[200], 200);
}

TEST_F(MentalTest, ClosingAMentalContainerWithoutItsWindowIsFatal) {
    place(6, mindBox, kActor, {0, 0, 0});
    EXPECT_TRUE(objectProto(mindBox)->open(6, kActor));
    EXPECT_FALSE(obj(6)->objectFlags & isOpen);  // opening leaves the bit to the window
    obj(6)->objectFlags |= isOpen;
    EXPECT_FALSE(objectProto(mindBox)->open(6, kActor));
    EXPECT_THROW(objectProto(mindBox)->close(6, kActor), EngineError);
}

TEST_F(MentalTest, AnEnchantmentWearsOffUnlessPermanent) {
    const struct {
        uint8_t hitPoints;
        bool expires;
    } cases[] = {{255, false}, {5, false}, {1, true}, {0, true}};
    for (const auto& c : cases) {
        GameObject* e = place(6, enchantment, kHolder, {0, 0, 0});
        e->hitPoints = c.hitPoints;
        // A hurting enchantment word: it hurts actors only.
        e->massCount = int16_t(4 << 13 | 14 << 8 | 0x85);
        objectProto(enchantment)->updateState(6);
        EXPECT_EQ(isFree(6), c.expires) << int(c.hitPoints);
        if (!c.expires) {
            EXPECT_EQ(e->hitPoints, c.hitPoints == 255 ? 255 : c.hitPoints - 1);
            e->unlinkFromParent();
        } else {
            place(6, -1, kWorld, {0, 0, 0})->unlinkFromParent();
        }
    }
    EXPECT_TRUE(stage.ran.empty());
}

TEST_F(MentalTest, AHurtingEnchantmentDamagesItsActorEveryStep) {
    ProtoRecord record{};
    record.script = kDemoObject;
    const uint8_t part[kActorPartSize] = {};
    HurtProto actorKind(record, part);
    actorProtos = &actorKind;
    actorProtoCount = 1;
    obj(kActor)->protoNum = 0;
    GameObject* e = place(6, enchantment, kActor, {0, 0, 0});
    e->hitPoints = 255;
    const struct {
        uint16_t word;
        std::string damage;
    } cases[] = {
        {4 << 13 | 14 << 8 | 0x85, "acceptDamage(" + ids({kActor, 6, 5, 9, 0, 1, 0}) + ")"},
        {4 << 13 | 14 << 8 | 0x7B, "acceptDamage(" + ids({kActor, 6, -5, 9, 0, 1, 0}) + ")"},
        {3 << 13 | 14 << 8 | 0x85, ""},
        {4 << 13 | 13 << 8 | 0x85, ""},
    };
    for (const auto& c : cases) {
        stage = Stage();
        e->massCount = int16_t(c.word);
        for (int step = 0; step < 2; step++)
            objectProto(enchantment)->updateState(6);
        const std::vector<std::string> expected =
            c.damage.empty() ? std::vector<std::string>{} : std::vector{c.damage, c.damage};
        EXPECT_EQ(stage.ran, expected) << c.word;
    }
    actorProtos = nullptr;
    actorProtoCount = 0;
}

}  // namespace

// The object start-up on resource files: the demo world's, and damaged ones.
#include <memory>
#include <string>
#include <vector>

#include "actors/actorstate.h"
#include "core/errors/errors.h"
#include "core/resources/resfile.h"
#include "core/resources/resources.h"
#include "objects/prototypes/protoclasses.h"
#include "objects/prototypes/protoload.h"
#include "objects/store/names.h"
#include "objects/store/objectstate.h"
#include "tests/objects/objfixture.h"
#include "tests/support/demo/demo_game_test.h"
#include "tests/support/demo/demo_world.h"
#include "tests/support/process/tempdir.h"
#include "tests/support/script/started_scripts.h"
#include "tools/lib/resources/hreswriter.h"
#include "world/map/tile.h"

namespace {

// The demo world's actors and objects by their names.
using Demo = DemoGameTest;

class ObjectStartTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetMessageBufferSize(4000);
        SetMessageBuffering(true);
    }
    void TearDown() override {
        cleanupObjects();
        cleanupActors();
        cleanupWorlds();
        cleanupMaps();
        cleanupPrototypes();
        cleanupObjectSoundFXTable();
        for (auto* context : {&listRes, &tileRes}) {
            if (*context)
                (*context)->parent()->closeGroup(*context);
            *context = nullptr;
        }
        nameList = nullptr;
        worldCount = 0;
        dataResFile = nullptr;
        files.clear();
        SetMessageBufferSize(128);
        SetMessageBuffering(false);
        resetMessageOutputs();
    }
    ResourceFile* open(const char* name) {
        files.push_back(std::make_unique<ResourceFile>(name, ".\\", "test"));
        return files.back().get();
    }
    void openDemo() {
        copyDemoWorld(".");
        listRes = open("QZV.HRS")->openGroup(MAKE_ID('L', 'I', 'S', 'T'), "list");
        tileRes = open("QZVIMAGE.HRS")->openGroup(MAKE_ID('T', 'I', 'L', 'E'), "tiles");
        dataResFile = open("QZVDATA.HRS");
    }
    static std::vector<ObjectID> chain(ObjectID head) {
        std::vector<ObjectID> ids;
        for (ObjectID id = head; id != Nothing && ids.size() < 600;
             id = GameObject::objectAddress(id)->siblingID)
            ids.push_back(id);
        return ids;
    }

    ScopedTempDir dir;
    ToolHeap heap{8u << 20};
    std::vector<std::unique_ptr<ResourceFile>> files;
};

}  // namespace

TEST_F(ObjectStartTest, DemoWorldBuildsItsStores) {
    openDemo();
    initObjectSoundFXTable();
    initPrototypes();
    initMaps();
    initWorlds();
    // Tamrel carries some of the objects.
    initActors();
    initObjects();
    // The objects' prototypes, then the skills of the five spells, the
    // brothers' spell container, the book, the scroll, the brothers' minds
    // of ideas, the coins, the bag and the minds of skills.
    EXPECT_EQ(objectProtoCount, 20);
    EXPECT_EQ(actorProtoCount, 3);
    EXPECT_NE(dynamic_cast<SkillProto*>(objectProto(8)), nullptr);
    EXPECT_NE(dynamic_cast<IntangibleContainerProto*>(objectProto(13)), nullptr);
    EXPECT_NE(dynamic_cast<IntangibleContainerProto*>(objectProto(16)), nullptr);
    EXPECT_NE(dynamic_cast<IntangibleContainerProto*>(objectProto(19)), nullptr);
    EXPECT_NE(dynamic_cast<PhysicalContainerProto*>(objectProto(1)), nullptr);
    EXPECT_NE(dynamic_cast<KeyProto*>(objectProto(2)), nullptr);
    EXPECT_NE(dynamic_cast<EnchantmentProto*>(objectProto(3)), nullptr);
    EXPECT_EQ(enchantmentProto, 3);
    EXPECT_STREQ(GameObject::objectAddress(Demo::kChest)->objName(), "chest");
    EXPECT_STREQ(nameText(200), "Bad Name Index");
    // The village, 8 metatiles wide, and the house, 4 wide.
    ASSERT_EQ(worldCount, 2);
    EXPECT_EQ(worldList[0].sectorArraySize, 2);
    EXPECT_EQ(worldList[1].sectorArraySize, 1);
    EXPECT_EQ(currentWorld, worldList);
    EXPECT_EQ(objectCount, 33 + 512);
    EXPECT_EQ(objectLimboCount, 512);
    // The ring holds its enchantment, though it is no container.
    EXPECT_EQ(chain(GameObject::objectAddress(Demo::kRing)->childID),
              (std::vector<ObjectID>{Demo::kRingEnchantment}));
    EXPECT_EQ(GameObject::objectAddress(Demo::kPotion)->parentID, Demo::kTamrel);
    // The chest holds the key, a rock, coins and a bag with a potion.
    EXPECT_EQ(chain(GameObject::objectAddress(Demo::kChest)->childID),
              (std::vector<ObjectID>{24, 23, Demo::kRockInChest, Demo::kKey}));
    EXPECT_EQ(chain(GameObject::objectAddress(24)->childID), (std::vector<ObjectID>{25}));
    EXPECT_EQ(GameObject::objectAddress(Demo::kKey)->location.z, 1);
    // A spell container lies outside its holder's grid.
    EXPECT_EQ(GameObject::objectAddress(14)->parentID, Demo::kTamrel);
    EXPECT_EQ(GameObject::objectAddress(14)->location.u, -1);
    EXPECT_EQ(GameObject::objectAddress(22)->parentID, Demo::kTamrel);
    // The actors stand in the sectors too: the brothers and a villager near
    // the chest, the beast in the forest by the far rock.
    EXPECT_EQ(chain(worldList[0].getSector(0, 0)->first),
              (std::vector<ObjectID>{Demo::kVillager, Demo::kFenwic, Demo::kOsgarth, Demo::kTamrel,
                                     21, 13, Demo::kRock, Demo::kChest}));
    // The book lies in the house.
    EXPECT_EQ(chain(worldList[1].getSector(0, 0)->first), (std::vector<ObjectID>{20}));
    EXPECT_EQ(chain(worldList[0].getSector(1, 1)->first),
              (std::vector<ObjectID>{Demo::kBeast, Demo::kFarRock}));
    EXPECT_EQ(chain(GameObject::objectAddress(ObjectLimbo)->childID).size(), 512u);
}

TEST_F(ObjectStartTest, TooFewObjectsOrABadParentCannotLoad) {
    openDemo();
    initPrototypes();
    listRes->parent()->closeGroup(listRes);
    struct Case {
        const char* what;
        std::vector<uint8_t> objects;
    } cases[] = {
        {"three records", std::vector<uint8_t>(3 * 19, 0)},
        {"holds itself",
         [] {
             std::vector<uint8_t> o(5 * 19, 0);
             o[4 * 19 + 10] = 4;
             return o;
         }()},
        // The store's count is signed 16-bit: 0x7FFF records at most.
        {"one record more than the store holds",
         std::vector<uint8_t>(size_t(kMostObjects - 512 + 1) * 19, 0)},
        {"parent of no store",
         [] {
             std::vector<uint8_t> o(5 * 19, 0);
             o[4 * 19 + 10] = 0x00;
             o[4 * 19 + 11] = 0x70;
             return o;
         }()},
    };
    for (const Case& c : cases) {
        HresWriter writer;
        writer.addGroup(MAKE_ID('L', 'I', 'S', 'T'));
        writer.addResource(MAKE_ID('O', 'B', 'J', 'E'), c.objects);
        std::string name = std::string("O") + std::to_string(&c - cases) + ".HRS";
        writer.write(name);
        listRes = open(name.c_str())->openGroup(MAKE_ID('L', 'I', 'S', 'T'), "list");
        EXPECT_THROW(initObjects(), EngineError) << c.what;
        EXPECT_NE(std::string(MessageBufferText()).find("Unable to load Objects"),
                  std::string::npos);
        listRes->parent()->closeGroup(listRes);
        listRes = nullptr;
    }
}

// Of two enchantment prototypes (class 8) the later one is the one
// enchantments are made from.
TEST_F(ObjectStartTest, TheLastEnchantmentPrototypeWins) {
    HresWriter writer;
    writer.addGroup(MAKE_ID('L', 'I', 'S', 'T'));
    writer.addResource(MAKE_ID('N', 'A', 'M', 'E'), {4, 0, 0, 0});
    std::vector<uint8_t> protos(4 * 52, 0);
    for (int i : {0, 2})
        protos[i * 52] = 8;
    writer.addResource(numberedId(MAKE_ID('P', 'R', 'O', 0), 0), protos);
    writer.addResource(numberedId(MAKE_ID('P', 'R', 'O', 0), 1), std::vector<uint8_t>(86, 0));
    writer.write("P.HRS");
    listRes = open("P.HRS")->openGroup(MAKE_ID('L', 'I', 'S', 'T'), "list");
    initPrototypes();
    EXPECT_EQ(objectProtoCount, 4);
    EXPECT_EQ(enchantmentProto, 2);
}

// A prototype's script class must name an entry of the script program's
// export table: one that names none (a flipped bit in the object file) fails
// the load, where the game would stop at the first activation of its objects.
TEST_F(ObjectStartTest, APrototypesScriptClassMustBeOneOfTheProgram) {
    StartedScripts scripts;
    scripts.loadAsm("export Silent\nclass Silent\n method 143 none\n");
    struct Case {
        uint16_t objectClass;
        uint16_t actorClass;
        const char* error;
    } cases[] = {
        {1, 0, nullptr},
        {2, 1, "Unable to load Object Prototypes"},
        {0, 0x8001, "Unable to load Actor Prototypes"},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> object(52, 0);
        std::vector<uint8_t> actor(86, 0);
        object[2] = static_cast<uint8_t>(c.objectClass);
        object[3] = static_cast<uint8_t>(c.objectClass >> 8);
        actor[2] = static_cast<uint8_t>(c.actorClass);
        actor[3] = static_cast<uint8_t>(c.actorClass >> 8);
        HresWriter writer;
        writer.addGroup(MAKE_ID('L', 'I', 'S', 'T'));
        writer.addResource(MAKE_ID('N', 'A', 'M', 'E'), {4, 0, 0, 0});
        writer.addResource(numberedId(MAKE_ID('P', 'R', 'O', 0), 0), object);
        writer.addResource(numberedId(MAKE_ID('P', 'R', 'O', 0), 1), actor);
        const std::string name = "P" + std::to_string(&c - cases) + ".HRS";
        writer.write(name);
        listRes = open(name.c_str())->openGroup(MAKE_ID('L', 'I', 'S', 'T'), "list");
        if (c.error) {
            EXPECT_THROW(initPrototypes(), EngineError) << c.error;
            EXPECT_NE(std::string(MessageBufferText()).find(c.error), std::string::npos);
        } else {
            EXPECT_NO_THROW(initPrototypes());
        }
        cleanupPrototypes();
        listRes->parent()->closeGroup(listRes);
        listRes = nullptr;
    }
}

TEST_F(ObjectStartTest, WorldsTakeTheirSizesFromTheMaps) {
    HresWriter writer;
    writer.addGroup(MAKE_ID('T', 'I', 'L', 'E'));
    writer.addResource(numberedId(MAKE_ID('M', 'A', 'P', 0), 0), {64, 0});
    writer.addResource(numberedId(MAKE_ID('M', 'A', 'P', 0), 2), {0x2C, 0x01});  // 300: too wide
    writer.write("T.HRS");
    tileRes = open("T.HRS")->openGroup(MAKE_ID('T', 'I', 'L', 'E'), "tiles");
    worldCount = 3;
    initWorlds();
    EXPECT_EQ(worldList[0].sizeU, 8192);
    EXPECT_EQ(worldList[0].sectorArraySize, 16);
    EXPECT_EQ(worldList[0].mapNum, 0);
    for (int i : {1, 2}) {
        EXPECT_EQ(worldList[i].sectors, nullptr) << i;
        EXPECT_EQ(worldList[i].sectorArraySize, 0) << i;
        EXPECT_EQ(worldList[i].mapNum, -1) << i;
    }
    EXPECT_EQ(currentWorld, worldList);
}

// The store takes as many records as a saved game of it may hold, 0x7FFF
// (the row above refuses one more).
TEST_F(ObjectStartTest, TheStoreTakesAsManyRecordsAsItsSaveMayHold) {
    openDemo();
    initPrototypes();
    listRes->parent()->closeGroup(listRes);
    HresWriter writer;
    writer.addGroup(MAKE_ID('L', 'I', 'S', 'T'));
    writer.addResource(MAKE_ID('O', 'B', 'J', 'E'),
                       std::vector<uint8_t>(size_t(kMostObjects - 512) * 19, 0));
    writer.write("MOST.HRS");
    listRes = open("MOST.HRS")->openGroup(MAKE_ID('L', 'I', 'S', 'T'), "list");
    ASSERT_NO_THROW(initObjects());
    EXPECT_EQ(objectCount, kMostObjects);
}

// A record that the data file lays in a world past its map lies at the
// map's edge, where a save keeps it: the book, laid in the house at u 700
// (the house is 512 wide), lies at u 511.
TEST_F(ObjectStartTest, AnObjectOfTheDataPastItsWorldsMapLiesAtItsEdge) {
    openDemo();
    std::vector<uint8_t> records(size_t(listRes->size(MAKE_ID('O', 'B', 'J', 'E'))));
    ASSERT_TRUE(listRes->readResource(MAKE_ID('O', 'B', 'J', 'E'), records.data(),
                                      int32_t(records.size())));
    std::string file = dir.read("QZV.HRS");
    const size_t at = file.find(std::string(records.begin(), records.end()));
    ASSERT_NE(at, std::string::npos);
    constexpr size_t kBookU = 20 * 19 + 2;
    file[at + kBookU] = char(700 & 0xFF);
    file[at + kBookU + 1] = char(700 >> 8);
    listRes->parent()->closeGroup(listRes);
    tileRes->parent()->closeGroup(tileRes);
    files.clear();
    dir.write("QZV.HRS", file);
    listRes = open("QZV.HRS")->openGroup(MAKE_ID('L', 'I', 'S', 'T'), "list");
    tileRes = open("QZVIMAGE.HRS")->openGroup(MAKE_ID('T', 'I', 'L', 'E'), "tiles");
    dataResFile = open("QZVDATA.HRS");
    initObjectSoundFXTable();
    initPrototypes();
    initMaps();
    initWorlds();
    initActors();
    initObjects();
    const GameObject* book = GameObject::objectAddress(20);
    ASSERT_EQ(book->parentID, WorldBaseID + 1);
    EXPECT_EQ(book->location.u, 511);
}

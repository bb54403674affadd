#include "screens/containers/containerview.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "core/errors/messager.h"
#include "core/panels/windows/winmgr.h"
#include "core/time/gamerate.h"
#include "motion/motion.h"
#include "motion/motionstate.h"
#include "motion/motionupdate.h"
#include "objects/grabinfo.h"
#include "screens/containers/containerlayout.h"
#include "screens/containers/containerwindow.h"
#include "screens/containers/mentalwindow.h"
#include "tests/screens/containers/containerfixture.h"
#include "tests/support/motion/motions.h"
#include "world/display/display.h"
#include "world/neighbours/motion.h"

namespace {

struct Cell {
    Point16 point;
    int16_t scroll;
    TilePoint slot;
};

class ContainerCellTest : public ContainerTest, public ::testing::WithParamInterface<Cell> {};

// The chest's grid: origin (13, 8), 22 pixels between cells of 32, four
// columns and three rows shown. Half the spacing is added before dividing,
// so a point in a gap picks the nearer cell; beyond the grid the last row or
// column is picked.
TEST_P(ContainerCellTest, APointPicksItsCell) {
    ContainerNode* node = openChest();
    ContainerView& view = *node->window->view;
    view.visibleRows = 3;
    view.visibleCols = 4;
    view.scrollPosition = GetParam().scroll;
    const TilePoint slot = view.pickObjectSlot(GetParam().point);
    EXPECT_EQ(slot.u, GetParam().slot.u);
    EXPECT_EQ(slot.v, GetParam().slot.v);
    EXPECT_EQ(slot.z, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Points, ContainerCellTest,
    ::testing::Values(Cell{{13, 8}, 0, {0, 0, 1}}, Cell{{44, 39}, 0, {0, 0, 1}},
                      // The gap between the first two columns: 45 to 66.
                      Cell{{55, 8}, 0, {0, 0, 1}}, Cell{{56, 8}, 0, {0, 1, 1}},
                      Cell{{8, 50}, 0, {0, 0, 1}}, Cell{{8, 51}, 0, {1, 0, 1}},
                      // Beyond the last column and row, and before the first.
                      Cell{{500, 500}, 0, {2, 3, 1}}, Cell{{0, 0}, 0, {0, 0, 1}},
                      Cell{{-60, -60}, 0, {0, 0, 1}}, Cell{{13, 8}, 2, {2, 0, 1}}));

using ContainerViewTest = ContainerTest;

// A view of the centre brother's pack with room for all of it.
class PackViewTest : public ContainerTest {
protected:
    void SetUp() override {
        ContainerTest::SetUp();
        layout = containerLayouts[ContainerNode::physicalType];
        layout.rows = layout.cols = layout.totalRows = 8;
        node = createContainerNode(kTamrel, false);
        list = new gPanelList(*mainWindow, {0, 0, 640, 480}, nullptr, 0, nullptr);
        view = new ContainerView(*list, {0, 0, 600, 480}, *node, layout);
    }
    void TearDown() override {
        delete list;
        ContainerTest::TearDown();
    }
    // A press on an object's cell.
    PanelInput pressOn(const GameObject* obj, bool twice) const {
        PanelInput input{};
        const Point16 step = view->pitch();
        input.localPos = {int16_t(layout.iconOrigin.x + obj->location.v * step.x + 4),
                          int16_t(layout.iconOrigin.y + obj->location.u * step.y + 4)};
        input.set(PanelInput::inside | PanelInput::leftDown, true);
        input.set(PanelInput::doubleClick, twice);
        return input;
    }

    ContainerAppearance layout{};
    ContainerNode* node = nullptr;
    gPanelList* list = nullptr;
    ContainerView* view = nullptr;
};

constexpr int16_t kPotionClass = 6;

// The first click takes the potion onto the pointer; the double click puts
// it back and starts the centre brother's use of it.
TEST_F(PackViewTest, ADoubleClickTakesThenUsesThePotion) {
    GameObject* potion = contentOfClass(kTamrel, kPotionClass);
    ASSERT_NE(potion, nullptr);
    PanelInput first = pressOn(potion, false);
    ASSERT_TRUE(view->pointerHit(first));
    EXPECT_EQ(mouseInfo.getObject(), potion);
    PanelInput second = pressOn(potion, true);
    ASSERT_TRUE(view->pointerHit(second));
    EXPECT_EQ(mouseInfo.getObject(), nullptr);
    EXPECT_EQ(potion->parentID, kTamrel);
    const MotionTask* task = motionOf(object(kTamrel));
    ASSERT_NE(task, nullptr);
    EXPECT_EQ(task->motionType, motionUseObject);
}

// The potion taken and dropped into the last cell, which is empty: the
// centre brother's drop starts, and the debug status line notes it.
TEST_F(PackViewTest, ADropIntoAnEmptyCellIsNotedOnItsDebugLine) {
    GameObject* potion = contentOfClass(kTamrel, kPotionClass);
    ASSERT_NE(potion, nullptr);
    PanelInput take = pressOn(potion, false);
    ASSERT_TRUE(view->pointerHit(take));
    BufferMessager line(64);
    Messager* const gameLine = std::exchange(statusLines[6], &line);
    PanelInput drop{};
    const Point16 step = view->pitch();
    drop.localPos = {int16_t(layout.iconOrigin.x + 7 * step.x + 4),
                     int16_t(layout.iconOrigin.y + 7 * step.y + 4)};
    drop.set(PanelInput::inside | PanelInput::leftDown, true);
    const bool hit = view->pointerHit(drop);
    statusLines[6] = gameLine;
    ASSERT_TRUE(hit);
    const MotionTask* task = motionOf(object(kTamrel));
    ASSERT_NE(task, nullptr);
    EXPECT_EQ(task->motionType, motionDropObject);
    EXPECT_STREQ(line.text(), "No object state\n");
}

// The view counts all it shows at every depth; enchantments are not shown.
TEST_F(PackViewTest, TheTotalsCountWhatTheViewShows) {
    view->totalObjects();
    // The blade, the ring (its enchantment left out), the potion, the spell
    // container with the three spells inside it, and the minds of ideas and
    // skills.
    int32_t mass = 0;
    for (ObjectID id : {9, 10, 12, 14, 15, 16, 17, 22, 27})
        mass += itemCount(object(id)) * object(id)->proto()->mass;
    EXPECT_EQ(view->numObjects, 9);
    EXPECT_EQ(view->totalMass, mass);
}

// The beast's five coins moved into the pack's last cell, and the right
// button held or not for the presses that follow.
class StackViewTest : public PackViewTest {
protected:
    void SetUp() override {
        PackViewTest::SetUp();
        for (ObjectID id = 0; isObject(id) && !coins; id++)
            if (object(id)->parentID == kBeast && (object(id)->proto()->flags & protoMergeable))
                coins = object(id);
        ASSERT_NE(coins, nullptr);
        ASSERT_EQ(coins->massCount, 5);
        coins->move({TilePoint{7, 7, 1}, kTamrel});
    }
    void TearDown() override {
        rightButton(false);
        PackViewTest::TearDown();
    }
    static void rightButton(bool down) { windowManager.input.set(PanelInput::rightDown, down); }
    // A timer tick with the pointer dy above the count origin.
    void tickAbove(int16_t dy) {
        PanelInput input{};
        input.localPos = {0, int16_t(viewState.countOrigin - dy)};
        view->timerTick(input);
    }

    GameObject* coins = nullptr;
};

// A left click takes the whole stack; with the right button held it starts
// choosing a count instead, and nothing is taken yet.
TEST_F(StackViewTest, ALeftClickTakesTheWholeStackAndTheRightButtonAsksHowMany) {
    const struct {
        bool right;
        GameObject* held;
        int16_t heldCount;
        bool counting;
    } cases[] = {{false, coins, 5, false}, {true, nullptr, 0, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.right);
        mouseInfo.replaceObject();
        resetContainerViewState();
        rightButton(c.right);
        PanelInput press = pressOn(coins, false);
        ASSERT_TRUE(view->pointerHit(press));
        EXPECT_EQ(mouseInfo.getObject(), c.held);
        if (c.held) {
            EXPECT_EQ(mouseInfo.moveCount, c.heldCount);
        }
        EXPECT_EQ(viewState.countObject, c.counting ? coins : nullptr);
        EXPECT_EQ(viewState.selectedCount, 1);
    }
}

// A stack weighs and fills as all its items: the five coins add five times
// their kind's mass and bulk to the totals, and one to the objects counted.
TEST_F(StackViewTest, AStackCountsInTheTotalsOnceForEachOfItsItems) {
    const ProtoObj* kind = coins->proto();
    ASSERT_GT(kind->mass, 0);
    ASSERT_GT(kind->bulk, 0);
    view->totalObjects();
    const int16_t mass = view->totalMass, bulk = view->totalBulk, count = view->numObjects;
    coins->move({{0, 0, 0}, ObjectLimbo});
    view->totalObjects();
    EXPECT_EQ(mass - view->totalMass, 5 * kind->mass);
    EXPECT_EQ(bulk - view->totalBulk, 5 * kind->bulk);
    EXPECT_EQ(count - view->numObjects, 1);
}

// Above the count origin the count rises, below it falls, by the square of
// the distance over 1024 a tick, kept within 1 and the stack; the release
// takes that many.
TEST_F(StackViewTest, DraggingUpwardRaisesTheCountAndTheReleaseTakesIt) {
    rightButton(true);
    PanelInput press = pressOn(coins, false);
    ASSERT_TRUE(view->pointerHit(press));
    viewState.countOrigin = 100;  // as the count box's drawing sets it
    const struct {
        int16_t dy, count;
    } ticks[] = {
        {32, 2},  {64, 5},   // 1 + 1, then + 4 up to the stack's 5
        {-32, 4}, {-64, 1},  // down again, never below 1
        {31, 1},  {31, 2},   // 240 / 256 kept over, then 480
        {0, 2},
    };
    for (const auto& t : ticks) {
        tickAbove(t.dy);
        EXPECT_EQ(viewState.selectedCount, t.count) << t.dy;
    }
    rightButton(false);
    PanelInput release{};
    view->pointerRelease(release);
    EXPECT_EQ(mouseInfo.getObject(), coins);
    EXPECT_EQ(mouseInfo.moveCount, 2);
    EXPECT_EQ(viewState.countObject, nullptr);
    EXPECT_EQ(viewState.countOrigin, -1);
}

// The chest's window with the pointer acting in it, a cell at a time, and
// the centre brother's motions run to their end.
class ChestViewTest : public ContainerTest {
protected:
    void SetUp() override {
        ContainerTest::SetUp();
        view = openChest()->window->view;
    }
    void TearDown() override {
        windowManager.input.set(PanelInput::rightDown, false);
        ContainerTest::TearDown();
    }
    // A press of a button on the cell of a row and column.
    void press(int16_t row, int16_t col, bool right) {
        windowManager.input.set(PanelInput::rightDown, right);
        PanelInput input{};
        const Point16 step = view->pitch();
        input.localPos = {int16_t(view->iconOrigin.x + col * step.x + 4),
                          int16_t(view->iconOrigin.y + row * step.y + 4)};
        input.set(PanelInput::inside, true);
        input.set(right ? PanelInput::rightDown : PanelInput::leftDown, true);
        ASSERT_TRUE(view->pointerHit(input));
    }
    void release() {
        PanelInput input{};
        view->pointerRelease(input);
        windowManager.input.set(PanelInput::rightDown, false);
    }
    static void runMotions() {
        for (int frame = 0; frame < 500 && mTaskList.activeCount() != 0; frame++) {
            runPathFinder();
            updateMotionTasks();
        }
        ASSERT_EQ(mTaskList.activeCount(), 0);
    }
    // The chest's coin stacks.
    static std::vector<GameObject*> coinStacks() {
        std::vector<GameObject*> stacks;
        for (ObjectID id = chest()->childID; id != Nothing; id = object(id)->siblingID)
            if (object(id)->getProtoNum() == kCoinsProto)
                stacks.push_back(object(id));
        return stacks;
    }

    static constexpr int16_t kCoinsProto = 17;
    ContainerView* view = nullptr;
};

// Coins split off into a free cell and dropped back onto their stack; the
// right button pressed on the split stack before the drop's motion merges
// it away. The merge deletes the stack and ends the selection, so the
// release takes nothing: no emptied stack comes back from the freed record.
TEST_F(ChestViewTest, ACountSelectionEndsWhenItsStackIsDeleted) {
    ASSERT_EQ(coinStacks().size(), 1u);
    GameObject* coins = coinStacks()[0];
    const int16_t total = coins->massCount;
    press(coins->location.u, coins->location.v, true);
    release();
    ASSERT_EQ(mouseInfo.getObject(), coins);
    press(1, 0, false);
    runMotions();
    ASSERT_EQ(coinStacks().size(), 2u);
    const bool firstSplit = coinStacks()[0]->massCount == 1;
    GameObject* split = coinStacks()[firstSplit ? 0 : 1];
    GameObject* stack = coinStacks()[firstSplit ? 1 : 0];
    ASSERT_EQ(split->massCount, 1);

    press(split->location.u, split->location.v, false);
    ASSERT_EQ(mouseInfo.getObject(), split);
    press(stack->location.u, stack->location.v, false);
    press(split->location.u, split->location.v, true);
    EXPECT_EQ(viewState.countObject, split);
    runMotions();
    EXPECT_EQ(viewState.countObject, nullptr);
    release();

    EXPECT_EQ(mouseInfo.getObject(), nullptr);
    ASSERT_EQ(coinStacks().size(), 1u);
    EXPECT_EQ(coinStacks()[0], stack);
    EXPECT_EQ(stack->massCount, total);
}

// Ideas, spells and skills across the selector's width, tested from the
// right; x 42 on belongs to no zone.
TEST(MindSelectorTest, ThePointPicksItsZone) {
    const struct {
        int16_t x;
        int16_t zone;
    } cases[] = {{0, 0}, {21, 0}, {22, 1}, {32, 1}, {33, 2}, {41, 2}, {42, -1}, {51, -1}, {-1, -1}};
    for (const auto& c : cases)
        for (int16_t y : {0, 66})
            EXPECT_EQ(mindSelectorZone({c.x, y}), c.zone) << c.x;
}

}  // namespace

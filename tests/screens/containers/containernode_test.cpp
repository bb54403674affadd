#include "screens/containers/containernode.h"

#include <gtest/gtest.h>

#include "core/graphics/drawport.h"
#include "core/panels/windows/floating.h"
#include "core/panels/windows/winmgr.h"
#include "core/time/gameclock.h"
#include "objects/grabinfo.h"
#include "objects/mindselector.h"
#include "screens/containers/containerview.h"
#include "screens/containers/containerwindow.h"
#include "screens/containers/mentalwindow.h"
#include "tests/screens/containers/containerfixture.h"
#include "world/neighbours/screens.h"

namespace {

struct Reach {
    int16_t du, dv;
    bool stays;
};

class ContainerReachTest : public ContainerTest, public ::testing::WithParamInterface<Reach> {};

// The larger axis difference plus half the smaller: 32 units keep a chest
// on the ground open, 33 close it and clear its open flag.
TEST_P(ContainerReachTest, AChestLeftBehindClosesAtTheFirstWorldStep) {
    ContainerNode* node = openChest();
    ASSERT_NE(node, nullptr);
    ASSERT_NE(node->window, nullptr);
    standBesideChest(GetParam().du, GetParam().dv);
    updateContainerNodes();
    const ObjectID id = chest()->thisID();
    EXPECT_EQ(globalContainerList.find(id) != nullptr, GetParam().stays);
    EXPECT_EQ((chest()->objectFlags & isOpen) != 0, GetParam().stays);
}

INSTANTIATE_TEST_SUITE_P(Distances, ContainerReachTest,
                         ::testing::Values(Reach{32, 0, true}, Reach{33, 0, false},
                                           Reach{0, -32, true}, Reach{0, -33, false},
                                           Reach{22, 21, true}, Reach{22, 22, false},
                                           Reach{-21, 22, true}, Reach{-23, 22, false}));

// The view's pointer refuses a chest out of reach with the same rule.
TEST_P(ContainerReachTest, TheViewTakesFromAChestOnlyWithinReach) {
    ContainerNode* node = openChest();
    standBesideChest(GetParam().du, GetParam().dv);
    EXPECT_EQ(node->window->view->inReach(), GetParam().stays);
    PanelInput input{};
    input.set(PanelInput::inside, true);
    node->window->view->pointerMove(input);
    EXPECT_EQ(mouseInfo.doable, GetParam().stays ? 1 : 0);
    EXPECT_EQ(node->window->view->pointerHit(input), GetParam().stays);
}

using ContainerNodeTest = ContainerTest;

// A chest, or a dead body, opened in the game shows its window at the next
// world step; the close button closes it in the game and its window in the
// same frame, and the node goes with it. Each opens and closes again.
TEST_F(ContainerNodeTest, TheCloseButtonClosesAChestOrABodyAndRemovesItsNode) {
    const struct {
        const char* name;
        GameObject* (*thing)();
        uint8_t type;
    } cases[] = {
        {"a chest", [] { return chest(); }, ContainerNode::physicalType},
        {"a dead body",
         [] {
             actor(kVillager)->effStats.vitality = 0;
             return object(kVillager);
         },
         ContainerNode::bodyType},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* thing = c.thing();
        const ObjectID id = thing->thisID();
        standBeside(thing, 16, 0);
        for (int round = 0; round < 2; ++round) {
            SCOPED_TRACE(round);
            ASSERT_TRUE(thing->proto()->open(id, kTamrel));
            updateContainerNodes();
            ContainerNode* node = globalContainerList.findByType(id, c.type);
            ASSERT_NE(node, nullptr);
            ASSERT_NE(node->window, nullptr);
            ASSERT_TRUE(thing->objectFlags & isOpen);
            node->window->closeCompButton->notify(eventNewValue, 1);
            EXPECT_EQ(globalContainerList.find(id), nullptr);
            EXPECT_FALSE(thing->objectFlags & isOpen);
        }
    }
}

// The mental window's close button removes only the node.
TEST_F(ContainerNodeTest, TheMentalWindowsCloseButtonRemovesOnlyItsNode) {
    openMindContainer(0, 1, mentalSpells);
    ContainerNode* node = globalContainerList.findByType(kTamrel, ContainerNode::mentalType);
    ASSERT_NE(node, nullptr);
    ASSERT_NE(node->window, nullptr);
    node->window->closeCompButton->notify(eventNewValue, 1);
    EXPECT_EQ(globalContainerList.findByType(kTamrel, ContainerNode::mentalType), nullptr);
    // His ready node stays.
    EXPECT_NE(globalContainerList.findByType(kTamrel, ContainerNode::readyType), nullptr);
}

// A brother's mind, used, opens its window each time, also after its close
// button closed the last one.
TEST_F(ContainerNodeTest, ABrothersMindOpensAgainAfterItsWindowWasClosed) {
    // His ideas' container, of the prototype class that the mental
    // inventory button uses.
    constexpr int16_t kIdeasClass = 12;
    GameObject* mind = contentOfClass(kTamrel, kIdeasClass);
    ASSERT_NE(mind, nullptr);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        EXPECT_TRUE(mind->proto()->use(mind->thisID(), kTamrel));
        updateContainerNodes();
        ContainerNode* node = globalContainerList.findByType(kTamrel, ContainerNode::mentalType);
        ASSERT_NE(node, nullptr);
        ASSERT_NE(node->window, nullptr);
        node->window->closeCompButton->notify(eventNewValue, 1);
        EXPECT_EQ(globalContainerList.findByType(kTamrel, ContainerNode::mentalType), nullptr);
    }
}

// A window keeps the place it was dragged to when it closes, and reopens
// there.
TEST_F(ContainerNodeTest, ADraggedWindowReopensWhereItWasLeft) {
    ContainerNode* node = openChest();
    ContainerWindow* window = node->window;
    const Rect16 start = window->extent;
    PanelInput input{};
    input.windowPos = {100, 5};
    window->dragBar->pointerHit(input);
    input.windowPos = {70, 25};
    window->dragBar->pointerDrag(input);
    gDrawPort port;
    port.allocMap(640, 480);
    drawWindowsOverMap(port, {0, 0}, {0, 0, 640, 480});
    window->dragBar->pointerRelease(input);
    const Rect16 dragged = {int16_t(start.x - 30), int16_t(start.y + 20), start.width,
                            start.height};
    EXPECT_EQ(window->extent.x, dragged.x);

    node->setAction(ContainerNode::actionHide);
    updateContainerNodes();
    EXPECT_EQ(node->window, nullptr);
    node->setAction(ContainerNode::actionShow);
    updateContainerNodes();
    ASSERT_NE(node->window, nullptr);
    EXPECT_EQ(node->window->extent.x, dragged.x);
    EXPECT_EQ(node->window->extent.y, dragged.y);
    EXPECT_EQ(node->window->view->scrollPosition, 0);
}

// "i", "s" and "k" open the mental window on a kind; a key of another kind
// switches an open window, the same kind again changes nothing.
TEST_F(ContainerNodeTest, TheMindKeysOpenAndSwitchTheMentalWindow) {
    openMindContainer(0, 1, mentalIdeas);
    ContainerNode* node = globalContainerList.findByType(kTamrel, ContainerNode::mentalType);
    ASSERT_NE(node, nullptr);
    ContainerWindow* window = node->window;
    ASSERT_NE(window, nullptr);
    openMindContainer(0, 1, mentalSpells);
    EXPECT_EQ(node->mindType, mentalSpells);
    EXPECT_EQ(static_cast<MentalWindow*>(window)->mindSelectorCompButton->state, mentalSpells);
    openMindContainer(0, 1, mentalSpells);
    EXPECT_EQ(node->window, window);
    EXPECT_EQ(globalContainerList.findByType(kTamrel, ContainerNode::mentalType), node);
}

// A press on the mind selector switches to the kind of its zone; a press in
// the zone of the kind shown, or beyond the zones (x 42 on), changes
// nothing, and the selector's picture, which its press would step on, stays
// on the kind shown.
TEST_F(ContainerNodeTest, APressOnTheMindSelectorShowsTheKindOfItsZone) {
    constexpr int16_t kClasses[] = {12, 27, 18};
    openMindContainer(0, 1, mentalIdeas);
    ContainerNode* node = globalContainerList.findByType(kTamrel, ContainerNode::mentalType);
    ASSERT_NE(node, nullptr);
    auto* window = static_cast<MentalWindow*>(node->window);
    ASSERT_NE(window, nullptr);
    gMultCompButton& selector = *window->mindSelectorCompButton;
    for (int16_t kind : {mentalIdeas, mentalSpells, mentalSkills})
        ASSERT_NE(contentOfClass(kTamrel, kClasses[kind]), nullptr);
    const Point16 pointerWas = windowManager.pointerPos;
    const struct {
        int16_t x;
        int16_t kind;
    } presses[] = {{10, mentalIdeas},  {45, mentalIdeas},  {25, mentalSpells}, {22, mentalSpells},
                   {51, mentalSpells}, {33, mentalSkills}, {41, mentalSkills}, {0, mentalIdeas}};
    for (const auto& press : presses) {
        SCOPED_TRACE(press.x);
        windowManager.pointerPos = {int16_t(selector.extent.x + press.x),
                                    int16_t(selector.extent.y + 30)};
        PanelInput input{};
        selector.pointerHit(input);
        EXPECT_EQ(node->mindType, press.kind);
        EXPECT_EQ(selector.state, press.kind);
        EXPECT_EQ(window->view->containerObject, contentOfClass(kTamrel, kClasses[press.kind]));
    }
    windowManager.pointerPos = pointerWas;
}

// Opening the same dead body twice gives one node and one window.
TEST_F(ContainerNodeTest, ADeadBodyOpenedTwiceHasOneNode) {
    actor(kVillager)->effStats.vitality = 0;
    ContainerNode* first = createContainerNode(kVillager, true);
    ContainerNode* second = createContainerNode(kVillager, true);
    EXPECT_EQ(first, second);
    EXPECT_EQ(first->type, ContainerNode::bodyType);
    EXPECT_EQ(first->owner, ContainerNode::noOwner);
    // A living stranger has none.
    EXPECT_EQ(createContainerNode(kBeast, true), nullptr);
}

// A brother's possessions close with the centre's change and reopen when
// he is the centre again; the nodes stay.
TEST_F(ContainerNodeTest, ChangingTheCentreClosesAndReopensABrothersWindows) {
    openMindContainer(0, 1, mentalIdeas);
    ContainerNode* node = globalContainerList.findByType(kTamrel, ContainerNode::mentalType);
    ASSERT_NE(node->window, nullptr);
    globalContainerList.setCenter(1);
    EXPECT_EQ(node->window, nullptr);
    globalContainerList.setCenter(0);
    EXPECT_TRUE(node->action & ContainerNode::actionShow);
}

// The pointer rests on a part of Tamrel's spells window that puts a text on
// it: the close button, the mind selector's zone of skills, or the first
// spell, whose name shows once the hover time has run out. The window then
// closes under the pointer (Osgarth made the centre, as key 2 does): the
// text goes with it, and the world step's hover brings back no name.
TEST_F(ContainerNodeTest, AWindowThatClosesUnderThePointerTakesItsTextAlong) {
    const struct {
        const char* part;
        Point16 (*at)(const MentalWindow&);
    } parts[] = {
        {"close button",
         [](const MentalWindow& w) {
             return Point16{int16_t(w.closeCompButton->extent.x + 5),
                            int16_t(w.closeCompButton->extent.y + 5)};
         }},
        {"mind selector",
         [](const MentalWindow& w) {
             return Point16{int16_t(w.mindSelectorCompButton->extent.x + 35),
                            int16_t(w.mindSelectorCompButton->extent.y + 30)};
         }},
        {"spell",
         [](const MentalWindow& w) {
             const ContainerView& view = *w.view;
             const GameObject* spell = object(view.containerObject->childID);
             return Point16{int16_t(view.extent.x + view.iconOrigin.x +
                                    spell->location.v * view.pitch().x + 4),
                            int16_t(view.extent.y + view.iconOrigin.y +
                                    spell->location.u * view.pitch().y + 4)};
         }},
    };
    for (const auto& part : parts) {
        SCOPED_TRACE(part.part);
        openMindContainer(0, 1, mentalSpells);
        ContainerNode* node = globalContainerList.findByType(kTamrel, ContainerNode::mentalType);
        ASSERT_NE(node, nullptr);
        auto* window = static_cast<MentalWindow*>(node->window);
        ASSERT_NE(window, nullptr);
        const Point16 at = part.at(*window);
        MouseState state{int16_t(window->extent.x + at.x), int16_t(window->extent.y + at.y), 0, 0};
        windowManager.handleMouse(state, 1000);
        gameTime = gameTime + 40;
        updateContainerHover();
        EXPECT_STRNE(mouseInfo.text, "");

        globalContainerList.setCenter(1);
        ASSERT_EQ(node->window, nullptr);
        EXPECT_STREQ(mouseInfo.text, "");
        gameTime = gameTime + 40;
        updateContainerHover();
        EXPECT_STREQ(mouseInfo.text, "");
        globalContainerList.setCenter(0);
        delete node;
        state = {0, 0, 0, 0};
        windowManager.handleMouse(state, 1000);
    }
}

}  // namespace

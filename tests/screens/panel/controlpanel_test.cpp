/*
 * Drives the control panel of a new game and checks that its buttons, portraits and hover texts
 * agree with the state of the brothers. Input comes by three ways: keys through tileModeKey,
 * events handed straight to a control's callback, and direct calls of the setters. Results are
 * read back from the game's queries and from brotherBlocks, where the first three blocks belong to
 * the trio view and the one at kIndividualId to the view of a single brother. The centre brother,
 * the pointer's mouseInfo and the right button's state are shared by the whole panel, so a test
 * sets what it depends on before it acts.
 */
#include "screens/panel/controlpanel.h"

#include <gtest/gtest.h>

#include <string>

#include "core/panels/controls/compbutton.h"
#include "core/panels/gevent.h"
#include "core/panels/panel.h"
#include "motion/motion.h"
#include "objects/grabinfo.h"
#include "objects/neighbours/magic.h"
#include "objects/searches/iterators.h"
#include "screens/panel/armorindicator.h"
#include "screens/panel/panelactions.h"
#include "screens/panel/portraits.h"
#include "tests/screens/panel/panelgame.h"
#include "world/neighbours/screens.h"
#include "world/view/tilemode.h"

namespace {

class ControlPanelTest : public PanelGameTest {
protected:
    // An activation of a control, as its button reports a press.
    static void press(gPanel* control, AppFunc action) {
        // The callback is called directly, without a pointer position having to hit the control.
        gEvent event = {control, eventNewValue, {0, 0}, 1, control->window};
        action(event);
    }
    // The press event carries no mouse button, so the callbacks learn of a right click from this
    // shared input flag. It stays as set until changed, which is why tests clear it again before a
    // left click.
    static void rightButton(bool down) { windowManager.input.set(PanelInput::rightDown, down); }

    // Exactly one list of the strip is enabled, the one of the view shown.
    static void expectView(bool individual, int16_t brother = 0) {
        // The brother is compared only for the individual view. The portrait's image set is
        // checked too, since the one individual block serves all three brothers and must change
        // faces with them.
        EXPECT_EQ(isIndividualView(), individual);
        EXPECT_EQ(indivControls->isEnabled(), individual);
        EXPECT_EQ(trioControls->isEnabled(), !individual);
        if (individual) {
            EXPECT_EQ(indivBrother, brother);
            EXPECT_EQ(brotherBlocks[kIndividualId].portrait->stateImages, brotherFaces(brother));
        }
    }
};

TEST_F(ControlPanelTest, ANewGameShowsTheTrioViewWithTheFirstBrotherInTheCentre) {
    expectView(false);
    EXPECT_TRUE(brotherBlocks[0].center->isSelected());
    EXPECT_FALSE(brotherBlocks[1].center->isSelected());
    EXPECT_TRUE(brotherSelectButtons[0]->isSelected());
    for (int16_t b = 0; b < 3; ++b)
        EXPECT_EQ(brotherBlocks[b].banding->isSelected(), isBanded(b)) << b;
}

// The play keys: Tab, 1 to 3, and a and b for the centre brother, with
// shift for all three.
TEST_F(ControlPanelTest, ThePlayKeysWorkThePanel) {
    // The digit keys count from 1 and player IDs from 0, so '2' makes brother 1 the centre. The 9
    // below is the Tab character, which then opens his view, and 'a' turns on his aggression
    // alone.
    tileModeKey('2', 0);
    EXPECT_EQ(getCenterActorPlayerID(), 1);
    tileModeKey(9, 0);
    expectView(true, 1);
    tileModeKey('a', 0);
    EXPECT_TRUE(isAggressive(1));
    EXPECT_FALSE(isAggressive(0));
    // The second argument is the shift state. Brother 1 is the centre and banded at this point, so
    // the toggle takes banding from all three, and the individual block must follow.
    tileModeKey('B', 1);
    for (int16_t b = 0; b < 3; ++b)
        EXPECT_FALSE(isBanded(b)) << b;
    EXPECT_FALSE(brotherBlocks[kIndividualId].banding->isSelected());
}

// Brother 0 is shown and put away first, so that a view remembering its last brother would come
// back with 0. The centre moves to 2 while the trio is up, and the next toggle has to open 2.
TEST_F(ControlPanelTest, TabOpensTheCentreBrothersViewNotTheLastShown) {
    toggleIndividualView();
    expectView(true, 0);
    toggleIndividualView();
    expectView(false);
    setCenterBrother(2);
    toggleIndividualView();
    expectView(true, 2);
    EXPECT_TRUE(brotherBlocks[kIndividualId].center->isSelected());
}

TEST_F(ControlPanelTest, ANewCentreMovesTheIndividualViewButInTheTrioViewOnlyTheButtons) {
    setCenterBrother(1);
    expectView(false);
    EXPECT_TRUE(brotherBlocks[1].center->isSelected());
    EXPECT_FALSE(brotherBlocks[0].center->isSelected());
    EXPECT_TRUE(brotherSelectButtons[1]->isSelected());

    // Here the view is already open on brother 1, so the change of centre has to swap its contents
    // for brother 2 without another toggle.
    toggleIndividualView();
    setCenterBrother(2);
    expectView(true, 2);
}

TEST_F(ControlPanelTest, ARightClickOnACenterButtonPassesTheCentreToTheNextBrother) {
    // A right click counts on from the clicked brother, not from the centre, and wraps round: 2
    // gives 0 and 0 gives 1. The last row is a left click, which takes the clicked brother
    // himself.
    const struct {
        int16_t clicked;
        bool right;
        int16_t centre;
    } cases[] = {{2, true, 0}, {0, true, 1}, {1, true, 2}, {2, false, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.clicked);
        setCenterBrother(1);
        rightButton(c.right);
        press(brotherBlocks[c.clicked].center, centerButtonCallback);
        EXPECT_EQ(getCenterActorPlayerID(), c.centre);
    }
}

// The brothers all take the opposite of the clicked brother's state,
// whatever they had themselves.
TEST_F(ControlPanelTest, ARightClickOnASwitchSetsAllThreeToTheOppositeOfTheClickedOne) {
    using Query = bool (*)(int16_t);
    using Setter = void (*)(int16_t, bool);
    const struct {
        const char* name;
        Query query;
        Setter set;
        // A pointer to member picks the switch within a block, so one loop can check aggression
        // and banding on any of the blocks.
        gStateCompButton* BrotherBlock::*button;
        AppFunc action;
    } switches[] = {
        {"aggression", isAggressive, setAggression, &BrotherBlock::aggression,
         aggressionButtonCallback},
        {"banding", isBanded, setBanded, &BrotherBlock::banding, bandingButtonCallback},
    };
    for (const auto& s : switches) {
        SCOPED_TRACE(s.name);
        for (bool clickedOn : {false, true}) {
            // Brothers 0 and 2 start in opposite states, so one of them has to change whichever
            // way the clicked one goes. With brother 1 off, all end on and brother 2 must turn;
            // with him on, all end off and brother 0 must turn.
            s.set(0, true);
            s.set(1, clickedOn);
            s.set(2, false);
            rightButton(true);
            press(brotherBlocks[1].*s.button, s.action);
            for (int16_t b = 0; b < 3; ++b) {
                EXPECT_EQ(s.query(b), !clickedOn) << b;
                EXPECT_EQ((brotherBlocks[b].*s.button)->isSelected(), !clickedOn) << b;
            }
            // A left click changes the clicked brother alone.
            rightButton(false);
            // After the right click all three stand at !clickedOn, so toggling brother 2 alone
            // brings him back to clickedOn while brother 0 keeps his state.
            press(brotherBlocks[2].*s.button, s.action);
            EXPECT_EQ(s.query(2), clickedOn);
            EXPECT_EQ(s.query(0), !clickedOn);
        }
    }
    // The keys: shift sets all three from the centre brother's state.
    setAggression(0, false);
    // Brother 1 starts on although the centre brother, 0, is off. Toggling each by himself would
    // turn brother 1 off; taking the opposite of the centre's state turns all three on.
    setAggression(1, true);
    toggleAggression(0, true);
    for (int16_t b = 0; b < 3; ++b)
        EXPECT_TRUE(isAggressive(b)) << b;
}

// The strip's hover texts come as the pointer enters a button, stay while it
// moves within and go as it leaves.
TEST_F(ControlPanelTest, TheButtonsHoverTextsComeOnEnteringAndGoOnLeaving) {
    // The hover text spells out the switch's state, so the state is fixed before the expected
    // "Off" is compared.
    setAggression(0, false);
    const struct {
        const char* name;
        gPanel* control;
        AppFunc action;
        const char* text;
    } buttons[] = {
        {"aggression", brotherBlocks[0].aggression, aggressionButtonCallback, "Agression: Off"},
        {"centre", brotherBlocks[0].center, centerButtonCallback, "Center: On"},
        {"select", brotherSelectButtons[0], brotherSelectCallback, nullptr},
    };
    // A null text in the table means that the wording isn't checked, only that there is some.
    for (const auto& b : buttons) {
        SCOPED_TRACE(b.name);
        const auto move = [&](int32_t value) {
            gEvent event = {b.control, eventMove, {0, 0}, value, b.control->window};
            b.action(event);
        };
        // Emptied so that what is read after entering was set by this button and not left by the
        // one before.
        mouseInfo.setText(nullptr);
        move(moveEnter);
        const std::string shown = mouseInfo.text;
        if (b.text)
            EXPECT_EQ(shown, b.text);
        else
            EXPECT_NE(shown, "");
        // A value that is neither moveEnter nor moveLeave stands for a move within the button, and
        // must leave the text alone.
        move(0);
        EXPECT_EQ(mouseInfo.text, shown);
        move(moveLeave);
        EXPECT_STREQ(mouseInfo.text, "");
    }
}

TEST_F(ControlPanelTest, ADeadBrothersSelectButtonAndPortraitDoNothing) {
    toggleIndividualView();
    // Setting vitality to 0 is enough to make him dead for the callbacks, which have to look it up
    // at the press, as no update of the controls comes between.
    brother(2)->effStats.vitality = 0;
    press(brotherSelectButtons[2], brotherSelectCallback);
    expectView(true, 0);
    EXPECT_EQ(getCenterActorPlayerID(), 0);

    // These two calls bring the trio view back, so that the dead brother's own portrait can be
    // pressed there.
    hideIndividualView();
    showTrioList();
    press(brotherBlocks[2].portrait, portraitCallback);
    expectView(false);
    EXPECT_EQ(getCenterActorPlayerID(), 0);

    // A living brother's select button makes him the centre and shows him.
    toggleIndividualView();
    press(brotherSelectButtons[1], brotherSelectCallback);
    expectView(true, 1);
    EXPECT_EQ(getCenterActorPlayerID(), 1);
}

TEST_F(ControlPanelTest, APortraitClickOpensTheBrothersViewAndTheIndividualPortraitCloses) {
    press(brotherBlocks[1].portrait, portraitCallback);
    EXPECT_EQ(getCenterActorPlayerID(), 1);
    expectView(true, 1);
    // The same callback serves both kinds of portrait. On the individual block it closes the view,
    // and the centre stays with brother 1.
    press(brotherBlocks[kIndividualId].portrait, portraitCallback);
    expectView(false);
    EXPECT_EQ(getCenterActorPlayerID(), 1);
}

// Tamrel's spell of that number, in his spell container.
GameObject* tamrelsSpell(int16_t spell) {
    // Spells aren't carried directly: the first loop looks for the intangible object among
    // Tamrel's things, the second searches inside it for a spell whose prototype has the wanted
    // number as its lockType. The result is null if there is none, which the caller has to check.
    GameObject* container = nullptr;
    GameObject* obj = nullptr;
    ContainerIterator contents(GameObject::objectAddress(DemoIds::kTamrel));
    for (ObjectID id = contents.first(&obj); id != Nothing; id = contents.next(&obj))
        if (obj->proto()->containmentSet() & isIntangible)
            container = obj;
    ContainerIterator spells(container);
    for (ObjectID id = spells.first(&obj); id != Nothing; id = spells.next(&obj))
        if (obj->proto()->lockType == spell)
            return obj;
    return nullptr;
}

// A spell held over a brother's portrait asks what the map asks of it held
// over him: the burst, which the map refuses on a brother, shows the refusal
// over Osgarth's portrait, and a press there lets it go and orders nothing;
// the healing, which takes him, is used on him.
TEST_F(ControlPanelTest, ASpellHeldOverAPortraitIsUsedOnlyWhereTheMapWouldUseIt) {
    gPanel* portrait = brotherBlocks[1].portrait;
    for (const int8_t spell : {kFlameBurst, kHeal}) {
        SCOPED_TRACE(int(spell));
        GameObject* held = tamrelsSpell(spell);
        ASSERT_NE(held, nullptr);
        // The expectation comes from the same question the map asks. The assertion after it pins
        // the answers to no for the burst and yes for the healing, so that both outcomes are
        // really tried.
        const bool takes = canTargetWithSkill(kTamrel, kOsgarth, NoActiveItem, spell);
        ASSERT_EQ(takes, spell == kHeal);
        mouseInfo.copyObject(held, intentUseOn, 1);
        gEvent enter = {portrait, eventMove, {1, 1}, moveEnter, portrait->window};
        portraitCallback(enter);
        EXPECT_EQ(bool(mouseInfo.doable), takes);
        press(portrait, portraitCallback);
        // The pointer lets go of the spell in both cases; what tells a use from a refusal is the
        // motion task ordered for Tamrel.
        EXPECT_EQ(mouseInfo.getObject(), nullptr);
        MotionTask* use = actorMoveTask(actor(kTamrel));
        // The task may be null, so that is tested first. A task found is removed below, so that it
        // doesn't stay behind after its case.
        EXPECT_EQ(use && use->motionType == motionUseObjectOnObject, takes);
        if (use)
            use->remove();
    }
}

TEST_F(ControlPanelTest, StateChangesWhileDrawingIsOffWaitForTheNextFullUpdate) {
    disableUIDrawing();
    setAggression(1, true);
    setCenterBrother(2);
    brother(0)->effStats.vitality = 0;
    updateBrotherControls(brother(0)->thisID());
    // The game's state has changed already, but the buttons still show the old one: brother 0 as
    // the centre, and neither brother 1 aggressive nor brother 0 dead.
    EXPECT_FALSE(brotherBlocks[1].aggression->isSelected());
    EXPECT_TRUE(brotherBlocks[0].center->isSelected());
    EXPECT_FALSE(brotherBlocks[0].armor->isGhosted());

    enableUIDrawing();
    // The full update has to catch up on all three changes at once, including the ghosting of the
    // dead brother's centre button, armour and select button.
    updateAllUserControls();
    EXPECT_TRUE(brotherBlocks[1].aggression->isSelected());
    EXPECT_TRUE(brotherBlocks[2].center->isSelected());
    EXPECT_FALSE(brotherBlocks[0].center->isSelected());
    EXPECT_TRUE(brotherBlocks[0].center->isGhosted());
    EXPECT_TRUE(brotherBlocks[0].armor->isGhosted());
    EXPECT_TRUE(brotherSelectButtons[0]->isGhosted());
}

TEST_F(ControlPanelTest, TheIndividualViewTakesTheBrothersStateAndGivesItBack) {
    setAggression(1, true);
    setBanded(1, false);
    setCenterBrother(1);
    toggleIndividualView();
    // A reference to the block itself, so the checks after the next setter see its new state and
    // not a copy.
    const BrotherBlock& indiv = brotherBlocks[kIndividualId];
    EXPECT_TRUE(indiv.aggression->isSelected());
    EXPECT_FALSE(indiv.banding->isSelected());
    EXPECT_EQ(indiv.portrait->state, getPortraitType(1));

    setAggression(1, false);
    EXPECT_FALSE(indiv.aggression->isSelected());
    // Back in the trio view, brother 1's own button must show the aggression that was turned off
    // while the individual block stood in for it.
    toggleIndividualView();
    EXPECT_FALSE(brotherBlocks[1].aggression->isSelected());
}

}  // namespace

/*
 * Turns the brothers' condition into portrait states and hover text, and handles the pointer over
 * their portraits. While an object is held, each hover move stores in mouseInfo.doable whether it
 * can reach the brother, and a later click acts on that stored answer. With an empty pointer, a
 * click switches between the individual and the trio view, and a hover shows the state line.
 */
#include "screens/panel/portraits.h"

#include <cstdio>
#include <cstring>

#include "actors/party/player.h"
#include "core/errors/errors.h"
#include "core/panels/controls/compbutton.h"
#include "core/panels/gevent.h"
#include "core/time/gamerate.h"
#include "motion/input/mapviewinput.h"
#include "motion/motion.h"
#include "objects/grabinfo.h"
#include "objects/neighbours/actors.h"
#include "objects/neighbours/magic.h"
#include "objects/prototypes/protos.h"
#include "screens/panel/controlpanel.h"
#include "screens/panel/panelhover.h"
#include "world/map/tilegeometry.h"

PortraitSet* portraitSet = nullptr;

namespace {

constexpr const char* kNamePrefixes[3] = {"Tamrel is: ", "Osgarth is: ", "Fenwic is: "};

// Appends a text cut to the room left; the buffer stays terminated.
void append(char* buffer, size_t size, const char* text) {
    const size_t used = std::strlen(buffer);
    // With size 60 and 59 characters used, only the terminator's place is left.
    if (used + 1 >= size)
        return;
    // strncat writes its terminator beyond the count it is given, hence the extra 1 taken off.
    std::strncat(buffer, text, size - used - 1);
}

// Gives one word at most, the first that applies: a sleeping brother who is also blind reads
// "Asleep", and "Angry" shows only when none of the four effects is present.
const char* dazedWord(const Actor* a, bool aggressive) {
    if (a->hasEffect(effectAsleep))
        return "Asleep";
    if (a->hasEffect(effectParalysed))
        return "Paralysed";
    if (a->hasEffect(effectBlind))
        return "Blind";
    if (a->hasEffect(effectAfraid))
        return "Afraid";
    return aggressive ? "Angry" : nullptr;
}

// Multiplies instead of dividing, so nothing is rounded. With a base of 30, a current value of 10
// or less is "Badly Wounded", 11 to 19 is "Hurt", and from 20 on there is no word.
const char* woundWord(int32_t base, int32_t current) {
    if (base >= 3 * current)
        return "Badly Wounded";
    return 2 * base > 3 * current ? "Hurt" : nullptr;
}

const char* sicknessWord(const Actor* a) {
    if (a->hasEffect(effectPoisoned))
        return "Poisoned";
    return a->hasEffect(effectDiseased) ? "Diseased" : nullptr;
}

Actor* brotherActor(int16_t b) {
    return getPlayerActorAddress(b)->getActor();
}

Actor* centreActor() {
    return brotherActor(getCenterActorPlayerID());
}

// An intangible object held on the pointer (a spell) acts for the actor who
// has it.
Actor* heldObjectUser(GameObject* held) {
    if ((held->containmentSet() & isIntangible) && held->possessor() != Nothing)
        return actorAddress(held->possessor());
    return centreActor();
}

// The held object's use or drop on the brother, as the pointer's intent
// says; the object goes back to where it came from first.
void useHeldObjectOn(int16_t b) {
    // Object, intent and count are read while the pointer still holds the object, because the
    // motion tasks need them after replaceObject has sent it back.
    GameObject* held = mouseInfo.getObject();
    const uint8_t intent = mouseInfo.intent;
    const int16_t count = mouseInfo.moveCount;
    if (!mouseInfo.doable) {
        // A refused use sends the object back, while a refused drop leaves it on the pointer.
        if (intent == intentUseOn)
            mouseInfo.replaceObject();
        return;
    }
    mouseInfo.replaceObject();
    if (intent == intentUseOn)
        MotionTask::useObjectOnObject(heldObjectUser(held), held, brotherActor(b));
    else if (intent == intentHolding)
        MotionTask::dropObjectOnObject(centreActor(), held, brotherActor(b), count);
}

// Whether the held object can be used or dropped on the brother: he stands
// within the portraits' reach, and a spell to be used on him can take him,
// as the map asks of a spell held over him.
bool heldObjectReaches(GameObject* held, int16_t b) {
    const Actor* brother = brotherActor(b);
    const TilePoint centre = centreActor()->getLocation();
    const TilePoint at = brother->getLocation();
    // Only u and v are measured, so a difference in height does not count against him.
    if (!withinPortraitReach(at.u - centre.u, at.v - centre.v))
        return false;
    // Drops, and uses of anything but a skill or spell, need no more than the reach.
    if (mouseInfo.intent != intentUseOn || !(held->containmentSet() & (isSkill | kSpellBit)))
        return true;
    return canTargetWithSkill(heldObjectUser(held)->thisID(), brother->thisID(), NoActiveItem,
                              held->proto()->lockType);
}

void setDoable(bool doable) {
    // Hover moves call this repeatedly; the pointer image is updated only when the answer changes.
    if (bool(mouseInfo.doable) == doable)
        return;
    mouseInfo.doable = doable;
    mouseInfo.updatePointerImage();
}

}  // namespace

PortraitSet::PortraitSet(gMultCompButton** ports, gMultCompButton* indiv, int16_t count,
                         int16_t views)
    : imageCount(count), numViews(views), portraits(ports), indivPort(indiv) {
    VERIFY_TEXT(portraits, "portraits");
    VERIFY_TEXT(indivPort, "indivPort");
    for (int16_t i = 0; i < numViews; ++i)
        VERIFY_TEXT(portraits[i], "portraits[ i ]");
}

// Shows what states already holds, so callers write the entry first. IDs below numViews pick a
// brother's portrait, and numViews itself picks the individual view's.
void PortraitSet::update(int16_t brotherID) {
    VERIFY_TEXT(brotherID >= 0 && brotherID < numViews + 1, "brotherID < numViews + 1");
    gMultCompButton* port = indivPort;
    if (brotherID == numViews)
        statusLinePrintf(4, " Brother id %d", brotherID);
    else
        port = portraits[brotherID];
    port->setState(states[brotherID]);
    port->invalidate();
}

void getBrotherStateText(char* buffer, size_t size, int16_t brother) {
    if (size == 0)
        return;
    buffer[0] = '\0';
    const PlayerActor* player = getPlayerActorAddress(brother);
    const Actor* a = player->getActor();
    const int32_t current = a->effStats.vitality;
    if (current <= 0) {
        append(buffer, size, "Dead");
        return;
    }
    // At most one word of each kind, in this order, as in "Asleep, Hurt, Poisoned".
    const char* words[3] = {dazedWord(a, player->flags & playerAggressive),
                            woundWord(player->baseStats.vitality, current), sicknessWord(a)};
    bool any = false;
    for (const char* word : words) {
        if (!word)
            continue;
        if (any)
            append(buffer, size, ", ");
        append(buffer, size, word);
        any = true;
    }
    if (!any)
        append(buffer, size, "Normal");
}

void getBrotherStateLine(char* buffer, size_t size, int16_t brother) {
    // The longest text, "Paralysed, Badly Wounded, Poisoned", is 34 characters and fits.
    char state[60];
    getBrotherStateText(state, sizeof state, brother);
    std::snprintf(buffer, size, "%s %s", kNamePrefixes[brother], state);
}

bool withinPortraitReach(int32_t du, int32_t dv) {
    return quickMagnitude32(du, dv) <= kPortraitReach;
}

void portraitCallback(gEvent& event) {
    const uint32_t id = event.panel->id;
    // For the individual view's portrait this is the brother shown there, so a held object acts on
    // him.
    const int16_t b = panelBrother(id);
    if (event.eventType == eventNewValue) {
        // A held object comes first: the click then never changes the view, even when the object
        // cannot be used.
        if (mouseInfo.getObject()) {
            useHeldObjectOn(b);
        } else if (id == kIndividualId) {
            hideIndividualView();
            showTrioList();
        } else if (!isBrotherDead(b)) {
            mouseInfo.replaceObject();
            setCenterPlayerActor(getPlayerActorAddress(b));
            showIndividualView(b);
            showIndividualList();
        }
        return;
    }
    if (!hoverShows(event)) {
        // hoverShows is false for other events too, so the type is tested again. Leaving lifts a
        // refusal that belonged to this portrait, which would otherwise stay with the pointer.
        if (event.eventType == eventMove)  // the pointer left
            setDoable(true);
        return;
    }
    if (GameObject* held = mouseInfo.getObject()) {
        mouseInfo.setText(nullptr);
        setDoable(heldObjectReaches(held, b));
        return;
    }
    char line[80];
    getBrotherStateLine(line, sizeof line, b);
    mouseInfo.setText(line);
}

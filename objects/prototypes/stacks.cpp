// Stacks, piles and the container grid. A stack is one record standing for
// many items of a mergeable prototype; a pile is several records of one
// prototype sharing a cell of a container, the top one counting them in z.
#include <algorithm>

#include "core/errors/errors.h"
#include "objects/neighbours/screens.h"
#include "objects/prototypes/protos.h"

// Failed checks here name the module of the game objects.
#undef VERIFY_MODULE
#define VERIFY_MODULE "objects"

namespace {

constexpr int16_t kMostItems = 32767;
// The occupancy table of the grid search.
constexpr int16_t kGridRows = 20;
constexpr int16_t kGridCols = 4;

// The stack sizes of a merge, capped: items beyond the cap are lost.
void mergeItems(GameObject* from, GameObject* into, int16_t count) {
    // A count larger than the stack moves only what is there.
    const int16_t n = std::min(count, from->massCount);
    // The sum is made in 32 bits and then capped, so it cannot wrap: 32000 plus 1000 stores 32767,
    // while the source still gives up its whole 1000.
    into->massCount = static_cast<int16_t>(std::min<int32_t>(into->massCount + n, kMostItems));
    from->massCount = static_cast<int16_t>(from->massCount - n);
    // An emptied source is deleted here, so callers must not touch it after the merge.
    if (from->massCount == 0)
        from->deleteObject();
}

}  // namespace

// Asked of the thing being placed, about one already in a holder. 2 means both are stacks whose
// counts can be added, 1 that c is the top of a pile that can take another record, 0 neither.
int16_t GameObject::canMerge(const GameObject* c) const {
    ProtoObj* p = proto();
    if (!p || nameIndex != c->nameIndex || protoNum != c->protoNum)
        return 0;
    const uint16_t kinds = p->containmentSet();
    if (kinds & (isIntangible | isContainer))
        return 0;
    if (isMergeable(p)) {
        // A full merge leaves one record for both, so the masked flags must agree and neither may
        // hold anything.
        constexpr uint16_t kStackFlags = 0x031C;
        const bool sameFlags = (objectFlags & kStackFlags) == (c->objectFlags & kStackFlags);
        return sameFlags && childID == Nothing && c->childID == Nothing ? 2 : 0;
    }
    if ((kinds & 0x70) && isActor(c->parentID))
        return 0;
    if (isWorld(c->parentID))
        return 0;
    // Records under the top have z 0, so only the one that keeps the count answers.
    return c->location.z != 0 ? 1 : 0;
}

// Finds the first empty cell, row by row, with u as the row, v as the column and z 1 for a thing
// lying alone. With {0,0} and {0,1} taken in a grid of four columns, that is {0,2,1}. NowherePoint
// means no cell is free or the holder has no prototype.
TilePoint GameObject::findFreeCell(ObjectID holder, GameObject* obj) {
    GameObject* h = objectAddress(holder);
    ProtoObj* hp = h->proto();
    if (!hp)
        return NowherePoint;
    const bool holderIsActor = isActor(holder);
    const bool mental = (obj->containmentSet() & (isSkill | isEnchantment | 0x800)) != 0;
    // The table has room for 20 rows of 4; a larger grid is searched within it.
    const int16_t rows = std::min<int16_t>(mental ? kGridRows : hp->getMaxRows(), kGridRows);
    const int16_t cols = std::min<int16_t>(hp->getMaxCols(), kGridCols);
    bool taken[kGridRows][kGridCols] = {};
    for (ObjectID id = h->childID; id != Nothing;) {
        GameObject* c = objectAddress(id);
        id = c->siblingID;
        const bool cMental = (c->containmentSet() & (isSkill | isEnchantment | 0x800)) != 0;
        // In a holder that is not an actor, things of these kinds ignore cells taken by the other
        // kinds. The reverse does not hold: each child in the grid blocks an ordinary thing.
        if (!holderIsActor && mental && !cMental)
            continue;
        const TilePoint& at = c->location;
        // Children outside the searched grid block nothing, such as those placeInContainer puts at
        // -1.
        if (at.u >= 0 && at.u < rows && at.v >= 0 && at.v < cols)
            taken[at.u][at.v] = true;
    }
    for (int16_t row = 0; row < rows; row++)
        for (int16_t col = 0; col < cols; col++)
            if (!taken[row][col])
                return {row, col, 1};
    return NowherePoint;
}

// Only chooses the place and moves nothing. On false, tp is unchanged.
bool GameObject::placeInContainer(ObjectID holder, GameObject* obj, TilePoint& tp, bool canMerge,
                                  GameObject** mergeObj) {
    VERIFY_TEXT(isObject(obj), "isObject( obj )");
    VERIFY_TEXT(!canMerge || mergeObj != nullptr, "!canMerge || mergeObj != NULL");
    GameObject* h = objectAddress(holder);
    ProtoObj* hp = h->proto();
    if (!hp)
        return false;
    if (canMerge)
        *mergeObj = nullptr;
    // Both bits must be set. Such a thing needs no cell, so it is let in before the holder is
    // tested for being a container.
    if ((obj->containmentSet() & (isIntangible | isContainer)) == (isIntangible | isContainer)) {
        tp.u = tp.v = -1;
        return true;
    }
    if (!isActor(holder) && !(hp->containmentSet() & isContainer))
        return false;
    // Joining is tried before an empty cell, so a full grid can still take a thing that merges.
    if (canMerge) {
        for (ObjectID id = h->childID; id != Nothing;) {
            GameObject* c = objectAddress(id);
            id = c->siblingID;
            if (obj->canMerge(c) != 0) {
                tp = c->location;
                *mergeObj = c;
                return true;
            }
        }
    }
    const TilePoint cell = findFreeCell(holder, obj);
    if (cell == NowherePoint)
        return false;
    tp = cell;
    return true;
}

bool GameObject::insertObject(ObjectID enactor, ObjectID objID, bool canMerge, int16_t count) {
    VERIFY_TEXT(isActor(enactor), "isActor( enactor )");
    VERIFY_TEXT(isObject(objID), "isObject( objID )");
    GameObject* obj = objectAddress(objID);
    TilePoint tp = obj->location;
    GameObject* mergeObj = nullptr;
    if (!placeInContainer(thisID(), obj, tp, canMerge, &mergeObj))
        return false;
    ProtoObj* p = obj->proto();
    if (mergeObj)
        return p->dropOn(objID, enactor, mergeObj->thisID(), count);
    return p->drop(objID, enactor, Location{tp, thisID()}, count);
}

void GameObject::merge(GameObject* target, int16_t count) {
    mergeItems(this, target, count);
    updateContainerViews(target->parentID);
}

// The prototype's drop has to succeed before the counts change. If it leaves the thing moving, the
// merge is skipped and the result is still true.
bool GameObject::mergeByDrop(ObjectID enactor, ObjectID objID, int16_t count) {
    GameObject* obj = objectAddress(objID);
    ProtoObj* p = obj->proto();
    if (!p || !p->drop(objID, enactor, Location{location, parentID}, count))
        return false;
    if (obj->objectFlags & isMoving)
        return true;
    mergeItems(obj, this, count);
    updateContainerViews(parentID);
    return true;
}

// The new record goes in with z 0, under this one, which counts it: a z of 2 becomes 3. A thing
// still moving is not counted.
bool GameObject::addToPile(ObjectID enactor, ObjectID objID) {
    GameObject* obj = objectAddress(objID);
    ProtoObj* p = obj->proto();
    const Location cell{{location.u, location.v, 0}, parentID};
    if (!p || !p->drop(objID, enactor, cell, 1))
        return false;
    if (!(obj->objectFlags & isMoving)) {
        location.z++;
        updateContainerViews(parentID);
    }
    return true;
}

// Call this while the record is still in its holder's child chain, because the count includes it.
// When the top leaves a pile of three, count is 3, a hidden record becomes the top with z 2, and
// this one gets z 1. When a hidden record leaves, the top just gets the lower count.
bool GameObject::leavePile() {
    if (isWorld(this) || parentID == Nothing || isWorld(parentID) || location.z == 1 || !proto() ||
        (containmentSet() & isIntangible))
        return false;
    int16_t count = 0;
    GameObject* top = nullptr;
    GameObject* hidden = nullptr;
    for (ObjectID id = objectAddress(parentID)->childID; id != Nothing;) {
        GameObject* c = objectAddress(id);
        id = c->siblingID;
        if (c->protoNum != protoNum || c->location.u != location.u || c->location.v != location.v)
            continue;
        count++;
        if (c->location.z != 0)
            top = c;
        else
            hidden = c;
    }
    if (top == this && hidden)
        hidden->location.z = static_cast<int16_t>(count - 1);
    else if (top)
        top->location.z = static_cast<int16_t>(count - 1);
    location.z = 1;
    return true;
}

// The moved items become a new record, and this one is lowered only once that exists. Moving
// everything deletes this record, so callers must go on with the returned ID.
ObjectID GameObject::moveCount(const Location& loc, int16_t count) {
    if (!isMergeable(proto()))
        return Nothing;
    const int16_t n = std::min(count, massCount);
    const ObjectID id = copyCount(loc, n);
    if (id != Nothing) {
        massCount = static_cast<int16_t>(massCount - n);
        if (massCount == 0)
            deleteObject();
    }
    return id;
}

// The new record has no holder until the caller moves it.
GameObject* GameObject::extractCount(int16_t count) {
    const ObjectID id = moveCount(Location{{0, 0, 0}, Nothing}, count);
    return id != Nothing ? objectAddress(id) : nullptr;
}

// Unlike in moveCount, this record travels and keeps its ID, while the rest stays as a copy: of 10
// items with a count of 3, a copy of 7 stays behind. The copy is made first, so a failure changes
// nothing here.
bool GameObject::moveLeavingRest(const Location& loc, int16_t count) {
    if (count < massCount) {
        if (!isMergeable(proto()))
            return false;
        const auto rest = static_cast<int16_t>(massCount - count);
        if (copyCount(getFullLocation(), rest) == Nothing)
            return false;
        massCount = static_cast<int16_t>(massCount - rest);
        VERIFY_TEXT(massCount >= 0, "massCount >= 0");
    }
    move(loc);
    return true;
}

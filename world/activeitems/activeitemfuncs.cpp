// The member built-ins of active items (`activeItemCFuncs`): what scripts
// read and change of the item they call, its states and locks, its
// activities and its script lock. The receiver is the item whose id the
// call put in the thread's variable 0.
#include <array>

#include "core/errors/errors.h"
#include "core/files/lebytes.h"
#include "script/builtinargs.h"
#include "script/interp/interp.h"
#include "script/scriptres.h"
#include "script/threads.h"
#include "world/activeitems/tileactivity.h"
#include "world/map/tile.h"
#include "world/neighbours/sound.h"

namespace {

// A change of state asks the map's module whether the item is an instance:
// its failure names that module.
#undef VERIFY_MODULE
#define VERIFY_MODULE "tile"

void verifyInstance(const ActiveItem& item) {
    VERIFY_TEXT(item.itemType == activeTypeInstance, "itemType == activeTypeInstance");
}

// The other failed checks here name the module of the script built-ins.
#undef VERIFY_MODULE
#define VERIFY_MODULE "vaskfunc"

ActiveItem& self() {
    ActiveItem* item = ActiveItem::activeItemAddress(ActiveItemID(currentThread->threadVars[0]));
    VERIFY(item != nullptr);
    return *item;
}

int16_t scriptTagGetID(int16_t*) {
    return int16_t(self().thisID());
}

int16_t scriptTagGetState(int16_t*) {
    return self().getState();
}

int16_t scriptTagSetState(int16_t* args) {
    self().setState(uint8_t(args[0]));
    return 0;
}

// Moves the item to state a1 over the world steps to come, with sound a2 at
// the start; with bit 0 of a0 the thread waits until it is there.
int16_t scriptTagChangeState(int16_t* args) {
    ActiveItem& item = self();
    const uint32_t sound = parseSoundID(getScriptString(*currentThread, args[2]));
    VERIFY_TEXT(args[1] >= 0, "args[ 1 ] >= 0");
    verifyInstance(item);
    const ActiveItem* group = item.getGroup();
    VERIFY_TEXT(group != nullptr && args[1] < group->group.numStates,
                "args[ 1 ] < ai->getGroup()->group.numStates");
    if (sound != 0)
        playSoundAt(sound, item.getInstanceLocation());
    int16_t thread = -1;
    if (args[0] & 1) {
        thread = threadID(currentThread);
        waitForWakeUp(*currentThread);
    }
    TileActivityTask::moveToState(&item, uint8_t(args[1]), thread);
    return int16_t(item.instance.flags & 0xFF);
}

int16_t scriptTagGetAssociationCount(int16_t*) {
    return self().numAssociations;
}

// An association outside the map's list is refused like one beyond the
// item's count.
int16_t scriptTagGetAssociation(int16_t* args) {
    const ActiveItem& item = self();
    VERIFY_TEXT(args[0] >= 0, "args[ 0 ] >= 0");
    VERIFY_TEXT(args[0] < item.numAssociations, "args[ 0 ] < ai->numAssociations");
    const int16_t mapNum = item.getMapNum();
    VERIFY_TEXT(mapNum >= 0, "mapNum >= 0");
    VERIFY_TEXT(mapNum < 8, "mapNum < 8");
    const MapInfo& map = mapList[mapNum];
    const int32_t index = item.associationOffset + args[0];
    VERIFY_TEXT(map.assocList != nullptr && index < map.assocCount,
                "args[ 0 ] < ai->numAssociations");
    return int16_t(getLE16(static_cast<const uint8_t*>(*map.assocList) + 2 * index));
}

int16_t scriptTagGetValueA(int16_t*) {
    return int16_t(self().instance.targetU);
}

// The object built-in of the mass count at the same place of its record.
int16_t scriptObjGetMassCount(int16_t*) {
    return int16_t(self().instance.targetV);
}

int16_t scriptTagGetValueB(int16_t*) {
    return self().instance.targetZ;
}

int16_t scriptTagGetValueC(int16_t*) {
    return self().instance.worldNum;
}

int16_t scriptTagGetFlagBit8(int16_t*) {
    return (self().instance.flags & ActiveItem::kLocked) ? 1 : 0;
}

int16_t scriptTagSetFlagBit8(int16_t* args) {
    ActiveItem& item = self();
    if (args[0] != 0)
        item.instance.flags |= ActiveItem::kLocked;
    else
        item.instance.flags &= uint16_t(~ActiveItem::kLocked);
    return 0;
}

int16_t scriptTagGetFlagsLow(int16_t*) {
    return int16_t(self().instance.flags & 0xFF);
}

int16_t scriptTagUse(int16_t* args) {
    return self().use(ObjectID(args[0])) ? 1 : 0;
}

// Waits for the item's running activity, when it has one.
int16_t scriptTagWait(int16_t*) {
    if (TileActivityTask::setWaitingThread(&self(), threadID(currentThread)))
        waitForWakeUp(*currentThread);
    return 0;
}

int16_t scriptTagLock(int16_t*) {
    lockActiveItem(*currentThread, self().thisID());
    return 0;
}

int16_t scriptTagUnlock(int16_t*) {
    self().instance.flags &= uint16_t(~ActiveItem::kScriptLocked);
    return 0;
}

constexpr std::array<ScriptBuiltin, 17> kActiveItemFuncs = {
    fixedArgs<scriptTagGetID>,  // 0
    fixedArgs<scriptTagGetState>,
    fixedArgs<scriptTagSetState>,
    fixedArgs<scriptTagChangeState>,
    fixedArgs<scriptTagGetAssociationCount>,
    fixedArgs<scriptTagGetAssociation>,  // 5
    fixedArgs<scriptTagGetValueA>,
    fixedArgs<scriptObjGetMassCount>,
    fixedArgs<scriptTagGetValueB>,
    fixedArgs<scriptTagGetValueC>,
    fixedArgs<scriptTagGetFlagBit8>,  // 10
    fixedArgs<scriptTagSetFlagBit8>,
    fixedArgs<scriptTagGetFlagsLow>,
    fixedArgs<scriptTagUse>,
    fixedArgs<scriptTagWait>,
    fixedArgs<scriptTagLock>,  // 15
    fixedArgs<scriptTagUnlock>,
};

}  // namespace

ScriptBuiltinTable activeItemCFuncs{kActiveItemFuncs.data(), kActiveItemFuncs.size()};

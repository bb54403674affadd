// The operations on objects, called on the object's prototype. The object's
// script has the first say through its method of the operation's number;
// the class's action runs only when the script leaves the event alone.
#include "core/errors/errors.h"
#include "core/random.h"
#include "objects/grabinfo.h"
#include "objects/neighbours/script.h"
#include "objects/prototypes/protos.h"
#include "objects/scriptanswer.h"

namespace {

// The methods that the operations run.
enum OperationMethod : int16_t {
    // These values go to runObjectMethod unchanged, so renumbering one would make its operation
    // run a different script method. No operation here runs 27, and useOnLocation, dropOnTAI and
    // acceptHealing run no method at all.
    methodUse = 21,
    methodUseOn = 22,
    methodUseOnTAI = 23,
    methodTake = 24,
    methodDrop = 25,
    methodDropOn = 26,
    methodOpen = 28,
    methodClose = 29,
    methodStrike = 30,
    methodDamage = 31,
    methodSpareA = 32,
    methodSpareB = 33,
    methodSpareC = 34,
    methodAcceptDrop = 35,
    methodAcceptDamage = 36,
    methodAcceptStrike = 37,
    methodAcceptLockToggle = 38,
    methodAcceptMix = 39,
    methodAcceptInsertion = 40,
};

// The standard words: dObj as receiver and as the object acted on, the
// enactor, a second object and a value. The other words stay 0.
ScriptArgs standardArgs(ObjectID dObj, ObjectID enactor, ObjectID item, int16_t value) {
    return eventArgs(dObj, enactor, dObj, item, value);
}

// Runs the script method and turns its outcome into one answer, where 2 means the script left the
// event alone. The same args block is handed to scriptAnswer after the run, so extra words have to
// be set before calling this.
int16_t offer(ObjectID dObj, int16_t method, ScriptArgs& args) {
    const uint8_t result = runObjectMethod(dObj, method, args);
    return scriptAnswer(result, args);
}

}  // namespace

int16_t ProtoObj::runStdMethod(int16_t method, ObjectID dObj, ObjectID enactor, ObjectID item) {
    return runStdMethodWithValue(method, dObj, enactor, item, 0);
}

// The words live only for this call. Class actions are later given the C++ parameters and not the
// block, so a script that writes into its words does not alter what the action receives.
int16_t ProtoObj::runStdMethodWithValue(int16_t method, ObjectID dObj, ObjectID enactor,
                                        ObjectID item, int16_t value) {
    ScriptArgs args = standardArgs(dObj, enactor, item, value);
    return offer(dObj, method, args);
}

bool ProtoObj::use(ObjectID dObj, ObjectID enactor) {
    VERIFY(dObj != Nothing);
    // The cursor comes before the script: when the class sets one, the use ends here with true and
    // neither method 21 nor useAction runs.
    if (setUseCursor(dObj, enactor))
        return true;
    // The action is wrapped in a lambda so that it can wait for the script's answer. Called
    // directly, it would take effect even when the script had already handled the event.
    return operationResult(runStdMethod(methodUse, dObj, enactor, Nothing),
                           [&] { return useAction(dObj, enactor); });
}

bool ProtoObj::useOn(ObjectID dObj, ObjectID enactor, ObjectID item) {
    VERIFY(dObj != Nothing);
    VERIFY(item != Nothing);
    return operationResult(runStdMethod(methodUseOn, dObj, enactor, item),
                           [&] { return useOnAction(dObj, enactor, item); });
}

bool ProtoObj::useOnTAI(ObjectID dObj, ObjectID enactor, ActiveItemID item) {
    VERIFY(dObj != Nothing);
    VERIFY_TEXT(item != NoActiveItem, "item != NULL");
    ScriptArgs args = standardArgs(dObj, enactor, Nothing, 0);
    // An active item is not an object, so the item word stays Nothing and the id travels in word
    // 6, cut to 16 bits. The action takes the id by reference but binds to this function's own
    // copy; a change made there does not reach the caller.
    args.word[6] = int16_t(item);
    return operationResult(offer(dObj, methodUseOnTAI, args),
                           [&] { return useOnTAIAction(dObj, enactor, item); });
}

// Goes straight to the class's action without asking the script. The location must be set and must
// lie in some context.
bool ProtoObj::useOnLocation(ObjectID dObj, ObjectID enactor, const Location& loc) {
    VERIFY(dObj != Nothing);
    VERIFY(loc != Nowhere && loc.context != Nothing);
    return useOnLocationAction(dObj, enactor, loc);
}

bool ProtoObj::open(ObjectID dObj, ObjectID enactor) {
    VERIFY(dObj != Nothing);
    // The class decides first. The base canOpen answers false, so a script gets method 28 only for
    // objects whose class lets them be opened.
    if (!canOpen(dObj, enactor))
        return false;
    return operationResult(runStdMethod(methodOpen, dObj, enactor, Nothing),
                           [&] { return openAction(dObj, enactor); });
}

bool ProtoObj::close(ObjectID dObj, ObjectID enactor) {
    VERIFY(dObj != Nothing);
    const GameObject* obj = GameObject::objectAddress(dObj);
    VERIFY(obj != nullptr);
    // The object's own flag is the gate here, not a class query: closing something already closed
    // answers false and runs neither script nor action.
    if (!(obj->objectFlags & isOpen))
        return false;
    return operationResult(runStdMethod(methodClose, dObj, enactor, Nothing),
                           [&] { return closeAction(dObj, enactor); });
}

bool ProtoObj::take(ObjectID dObj, ObjectID enactor, int16_t count) {
    VERIFY(dObj != Nothing);
    // The mouse must be holding nothing when a take begins, whoever the enactor is.
    VERIFY(mouseInfo.getObjectId() == Nothing);
    // Either measure alone rules the object out, before its script is asked. Mass 200 with bulk
    // 200 still passes; mass 201 with bulk 0 does not.
    if (mass > kMostTakeable || bulk > kMostTakeable)
        return false;
    return operationResult(runStdMethod(methodTake, dObj, enactor, Nothing),
                           [&] { return takeAction(dObj, enactor, count); });
}

bool ProtoObj::drop(ObjectID dObj, ObjectID enactor, const Location& loc, int16_t count) {
    VERIFY(dObj != Nothing);
    if (!canDropAt(dObj, enactor, loc))
        return false;
    ScriptArgs args = standardArgs(dObj, enactor, loc.context, 0);
    // The standard words have no place for coordinates, so they go in words 11 to 13, beside the
    // context in the item word. The count is not told to the script, whose value word is 0; only
    // dropAction gets it.
    args.word[11] = loc.u;
    args.word[12] = loc.v;
    args.word[13] = loc.z;
    return operationResult(offer(dObj, methodDrop, args),
                           [&] { return dropAction(dObj, enactor, loc, count); });
}

bool ProtoObj::dropOn(ObjectID dObj, ObjectID enactor, ObjectID target, int16_t count) {
    VERIFY(dObj != Nothing);
    // Dropping an object on itself counts as done. Without this test the base action would ask the
    // object to accept itself.
    if (target == dObj)
        return true;
    return operationResult(runStdMethodWithValue(methodDropOn, dObj, enactor, target, count),
                           [&] { return dropOnAction(dObj, enactor, target, count); });
}

// Like useOnLocation, this runs no script method. The context must be a world, so a place inside a
// container or on an actor is not accepted.
bool ProtoObj::dropOnTAI(ObjectID dObj, ObjectID enactor, ActiveItemID item, const Location& loc,
                         int16_t count) {
    VERIFY(dObj != Nothing);
    VERIFY_TEXT(item != NoActiveItem, "target != NULL");
    VERIFY_TEXT(isWorld(loc.context), "isWorld( loc.context )");
    return dropOnTAIAction(dObj, enactor, item, loc, count);
}

bool ProtoObj::strike(ObjectID dObj, ObjectID enactor, ObjectID item) {
    // Both ids must name an object or an actor, a narrower demand than the test against Nothing
    // made by most operations here.
    VERIFY_TEXT(isObjectOrActor(dObj), "isObject( dObj ) || isActor( dObj )");
    VERIFY_TEXT(isObjectOrActor(item), "isObject( item ) || isActor( item )");
    return operationResult(runStdMethod(methodStrike, dObj, enactor, item),
                           [&] { return strikeAction(dObj, enactor, item); });
}

bool ProtoObj::damage(ObjectID dObj, ObjectID enactor, ObjectID target) {
    VERIFY_TEXT(isObjectOrActor(dObj), "isObject( dObj ) || isActor( dObj )");
    VERIFY_TEXT(isObjectOrActor(target), "isObject( target ) || isActor( target )");
    return operationResult(runStdMethod(methodDamage, dObj, enactor, target),
                           [&] { return damageAction(dObj, enactor, target); });
}

bool ProtoObj::spareOperationA(ObjectID dObj, ObjectID enactor) {
    VERIFY(dObj != Nothing);
    return operationResult(runStdMethod(methodSpareA, dObj, enactor, Nothing),
                           [&] { return spareActionA(dObj, enactor); });
}

bool ProtoObj::spareOperationB(ObjectID dObj, ObjectID enactor, ObjectID item) {
    VERIFY(dObj != Nothing);
    VERIFY(item != Nothing);
    return operationResult(runStdMethod(methodSpareB, dObj, enactor, item),
                           [&] { return spareActionB(dObj, enactor, item); });
}

bool ProtoObj::spareOperationC(ObjectID dObj, ObjectID enactor) {
    VERIFY(dObj != Nothing);
    return operationResult(runStdMethod(methodSpareC, dObj, enactor, Nothing),
                           [&] { return spareActionC(dObj, enactor); });
}

bool ProtoObj::acceptDrop(ObjectID dObj, ObjectID enactor, ObjectID droppedObj, int16_t count) {
    VERIFY(dObj != Nothing);
    VERIFY(droppedObj != Nothing);
    return operationResult(
        runStdMethodWithValue(methodAcceptDrop, dObj, enactor, droppedObj, count),
        [&] { return acceptDropAction(dObj, enactor, droppedObj, count); });
}

// The script learns of the enactor but not of the blow: amount, kind and dice are absent from its
// words. The dice are passed on unrolled, so rolling them is left to the action.
bool ProtoObj::acceptDamage(ObjectID dObj, ObjectID enactor, int8_t amount, int8_t kind,
                            int8_t dice, uint8_t sides, int8_t perDieBonus) {
    return operationResult(runStdMethod(methodAcceptDamage, dObj, enactor, Nothing), [&] {
        return acceptDamageAction(dObj, enactor, amount, kind, dice, sides, perDieBonus);
    });
}

// Healing is rolled here and handed to the action as a single number, with no script asked. A
// negative dice count rolls as many dice but subtracts them. With amount 5, perDieBonus 1 and two
// dice whose remainders are both 3, each roll is 3 + 1 + 1 = 5, so dice 2 gives 15 and dice -2
// gives -5.
bool ProtoObj::acceptHealing(ObjectID dObj, ObjectID enactor, int8_t amount, int8_t dice,
                             uint8_t sides, int8_t perDieBonus) {
    VERIFY(dObj != Nothing);
    int16_t total = amount;
    const int rolls = dice < 0 ? -dice : dice;
    for (int i = 0; i < rolls; ++i) {
        // A die without sides rolls 1 instead of dividing by zero.
        const int roll = (sides != 0 ? qzv2::rand() % sides : 0) + perDieBonus + 1;
        // The bonus is already part of each roll, so it counts once per die and not once per
        // healing.
        total = int16_t(dice > 0 ? total + roll : total - roll);
    }
    return acceptHealingAction(dObj, enactor, int8_t(total));
}

bool ProtoObj::acceptStrike(ObjectID dObj, ObjectID enactor, ObjectID strikingObj,
                            uint8_t skillLevel) {
    VERIFY(dObj != Nothing);
    VERIFY(strikingObj != Nothing);
    return operationResult(runStdMethod(methodAcceptStrike, dObj, enactor, strikingObj), [&] {
        return acceptStrikeAction(dObj, enactor, strikingObj, skillLevel);
    });
}

bool ProtoObj::acceptLockToggle(ObjectID dObj, ObjectID enactor, uint8_t keyCode) {
    VERIFY(dObj != Nothing);
    // The key is judged before the script runs, and the key code is not among the script's words.
    // A script on method 38 therefore knows only that the key was accepted.
    if (!canToggleLock(dObj, enactor, keyCode))
        return false;
    return operationResult(runStdMethod(methodAcceptLockToggle, dObj, enactor, Nothing),
                           [&] { return acceptLockToggleAction(dObj, enactor, keyCode); });
}

bool ProtoObj::acceptMix(ObjectID dObj, ObjectID enactor, ObjectID mixObj) {
    VERIFY(dObj != Nothing);
    VERIFY(mixObj != Nothing);
    return operationResult(runStdMethod(methodAcceptMix, dObj, enactor, mixObj),
                           [&] { return acceptMixAction(dObj, enactor, mixObj); });
}

bool ProtoObj::acceptInsertion(ObjectID dObj, ObjectID enactor, ObjectID item, int16_t count) {
    VERIFY(dObj != Nothing);
    VERIFY(item != Nothing);
    // The base canContain answers false, so a class that does not override it refuses every
    // insertion before its script hears of it.
    if (!canContain(dObj, item))
        return false;
    return operationResult(runStdMethodWithValue(methodAcceptInsertion, dObj, enactor, item, count),
                           [&] { return acceptInsertionAction(dObj, enactor, item, count); });
}

bool ProtoObj::acceptInsertionAt(ObjectID dObj, ObjectID enactor, ObjectID item,
                                 const TilePoint& where, int16_t count) {
    VERIFY(dObj != Nothing);
    VERIFY(item != Nothing);
    if (!canContainAt(dObj, item, where))
        return false;
    // Shares method 40 with acceptInsertion, but the value word is 0 here where acceptInsertion
    // puts the count. The script is told neither the place nor the count; both go to the action
    // alone.
    return operationResult(runStdMethod(methodAcceptInsertion, dObj, enactor, item), [&] {
        return acceptInsertionAtAction(dObj, enactor, item, where, count);
    });
}

// Control passes from the dropped object's prototype to the target's, and the roles swap: the
// target becomes dObj and the dropped object the item. With the base actions, one drop can run
// method 26 on the dropped object, then 35 and 40 on the target, and a script that handles one
// step ends the chain there.
bool ProtoObj::dropOnAction(ObjectID dObj, ObjectID enactor, ObjectID target, int16_t count) {
    ProtoObj* targetProto = GameObject::protoAddress(target);
    VERIFY(targetProto != nullptr);
    return targetProto->acceptDrop(target, enactor, dObj, count);
}

bool ProtoObj::acceptDropAction(ObjectID dObj, ObjectID enactor, ObjectID droppedObj,
                                int16_t count) {
    // Calls the whole operation and not acceptInsertionAction, so that the canContain test and the
    // script's method 40 still come before the insertion.
    return acceptInsertion(dObj, enactor, droppedObj, count);
}

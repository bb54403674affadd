// The member built-ins of objects and actors (`objectCFuncs`), by their
// number in the table. Each takes the call's argument words and answers a
// word; the receiver is the object whose id is in thread variable 0. The
// actor built-ins (60 to 106 and 111) do nothing and answer 0 when the
// receiver is not an actor.
#pragma once

#include <cstdint>

// Objects, prototypes, names and counts (script/builtins/objectfuncs.cpp).
int16_t scriptObjGetID(int16_t* args);              // 0
int16_t scriptObjRecharge(int16_t* args);           // 1
int16_t scriptObjGetChargeType(int16_t* args);      // 2
int16_t scriptObjGetNameIndex(int16_t* args);       // 7
int16_t scriptObjSetNameIndex(int16_t* args);       // 8
int16_t scriptObjGetProto(int16_t* args);           // 9
int16_t scriptObjSetProto(int16_t* args);           // 10
int16_t scriptObjGetProtoClass(int16_t* args);      // 11
int16_t scriptObjGetScript(int16_t* args);          // 12
int16_t scriptObjSetScript(int16_t* args);          // 13
int16_t scriptObjGetContainmentSet(int16_t* args);  // 23
int16_t scriptObjGetFlagBit10(int16_t* args);       // 25
int16_t scriptObjGetFlagBit0(int16_t* args);        // 26
int16_t scriptObjGetFlagBit1(int16_t* args);        // 27
int16_t scriptObjGetFlagBit2(int16_t* args);        // 28
int16_t scriptObjSetFlagBit2(int16_t* args);        // 29
int16_t scriptObjGetFlagBit7(int16_t* args);        // 30
int16_t scriptObjSetFlagBit7(int16_t* args);        // 31
int16_t scriptObjGetScriptClass(int16_t* args);     // 49
int16_t scriptObjGetProtoScript(int16_t* args);     // 50
int16_t scriptObjGetCount(int16_t* args);           // 51
int16_t scriptObjSetCount(int16_t* args);           // 52
int16_t scriptObjGetMassCount(int16_t* args);       // 53
int16_t scriptObjSetMassCount(int16_t* args);       // 54
int16_t scriptObjIsInUse(int16_t* args);            // 59

// Moving, copying and contents (script/builtins/objectmoves.cpp).
int16_t scriptObjMove(int16_t* args);              // 3
int16_t scriptObjMoveRelative(int16_t* args);      // 4
int16_t scriptObjTransfer(int16_t* args);          // 5
int16_t scriptObjMoveRandom(int16_t* args);        // 6
int16_t scriptObjCopy(int16_t* args);              // 24
int16_t scriptObjCopyWithContents(int16_t* args);  // 55
int16_t scriptObjConsumeContents(int16_t* args);   // 107
int16_t scriptObjCountContents(int16_t* args);     // 108

// The prototype operations on the receiver (script/builtins/objectops.cpp).
int16_t scriptObjUse(int16_t* args);             // 14
int16_t scriptObjUseOn(int16_t* args);           // 15
int16_t scriptObjUseOnTAI(int16_t* args);        // 16
int16_t scriptObjDrop(int16_t* args);            // 17
int16_t scriptObjDropOn(int16_t* args);          // 18
int16_t scriptObjDropOnQuantity(int16_t* args);  // 19
int16_t scriptObjDropOnTAI(int16_t* args);       // 20
int16_t scriptObjAcceptHealing(int16_t* args);   // 109
int16_t scriptObjAcceptDamage(int16_t* args);    // 110

// Timers and sensors (script/builtins/objectsensing.cpp).
int16_t scriptObjAddTimer(int16_t* args);                 // 32
int16_t scriptObjAddStdTimer(int16_t* args);              // 33
int16_t scriptObjRemoveTimer(int16_t* args);              // 34
int16_t scriptObjRemoveAllTimers(int16_t* args);          // 35
int16_t scriptObjAddProtagonistSensor(int16_t* args);     // 36
int16_t scriptObjAddSpecificActorSensor(int16_t* args);   // 37
int16_t scriptObjAddSpecificObjectSensor(int16_t* args);  // 38
int16_t scriptObjAddActorPropertySensor(int16_t* args);   // 39
int16_t scriptObjAddObjectPropertySensor(int16_t* args);  // 40
int16_t scriptObjAddEventSensor(int16_t* args);           // 41
int16_t scriptObjRemoveSensor(int16_t* args);             // 42
int16_t scriptObjRemoveAllSensors(int16_t* args);         // 43
int16_t scriptObjCanSenseProtagonist(int16_t* args);      // 44
int16_t scriptObjCanSenseSpecificActor(int16_t* args);    // 45
int16_t scriptObjCanSenseSpecificObject(int16_t* args);   // 46
int16_t scriptObjCanSenseActorProperty(int16_t* args);    // 47
int16_t scriptObjCanSenseObjectProperty(int16_t* args);   // 48

// The actor built-ins (60 to 106 and 111) are the actors' own
// (actors/builtins/actorbuiltin.h).

// Speaking (script/builtins/speechfuncs.cpp): the arguments after the first are
// read as many as the call passed.
int16_t scriptObjSay(int16_t* args);           // 21
int16_t scriptObjSayFormatted(int16_t* args);  // 22

// Enchantments of the receiver (script/builtins/objectenchant.cpp): a0 the
// type, a1 the index, a2 the amount and a3 the duration of a new one.
int16_t scriptObjAddEnchantment(int16_t* args);     // 56
int16_t scriptObjRemoveEnchantment(int16_t* args);  // 57
int16_t scriptObjFindEnchantment(int16_t* args);    // 58

// The actor built-ins of scripts: the member built-ins 60 to 106 and 111 of
// the objects' table (`objectCFuncs`, script/builtins/objecttable.cpp), by
// their number in the table, and what they share: the receiving actor.
#pragma once

#include <cstdint>

#include "actors/record/actor.h"

// The receiver of the call when it is an actor; null otherwise, and the
// built-in then does nothing and answers 0.
Actor* builtinActor();

// Actor state (actors/builtins/actorfuncs.cpp).
int16_t scriptActorGetScriptVar(int16_t* args);     // 60
int16_t scriptActorSetScriptVar(int16_t* args);     // 61
int16_t scriptActorGetDisposition(int16_t* args);   // 62
int16_t scriptActorSetDisposition(int16_t* args);   // 63
int16_t scriptActorGetSkill(int16_t* args);         // 64
int16_t scriptActorSetSkill(int16_t* args);         // 65
int16_t scriptActorGetBaseSkill(int16_t* args);     // 66
int16_t scriptActorSetBaseSkill(int16_t* args);     // 67
int16_t scriptActorGetVitality(int16_t* args);      // 68
int16_t scriptActorSetVitality(int16_t* args);      // 69
int16_t scriptActorGetBaseVitality(int16_t* args);  // 70
int16_t scriptActorSetBaseVitality(int16_t* args);  // 71
int16_t scriptActorGetMana(int16_t* args);          // 72
int16_t scriptActorSetMana(int16_t* args);          // 73
int16_t scriptActorGetBaseMana(int16_t* args);      // 74
int16_t scriptActorSetBaseMana(int16_t* args);      // 75
int16_t scriptActorGetActionScript(int16_t* args);  // 76
int16_t scriptActorSetActionScript(int16_t* args);  // 77
int16_t scriptActorSuspend(int16_t* args);          // 78
int16_t scriptActorResume(int16_t* args);           // 79
int16_t scriptActorSetFacing(int16_t* args);        // 84
int16_t scriptActorFaceObject(int16_t* args);       // 85
int16_t scriptActorResurrect(int16_t* args);        // 111

// Assignments (actors/builtins/actorassignfuncs.cpp).
int16_t scriptActorAssignTimed(int16_t* args);             // 89
int16_t scriptActorAssignTimedEx(int16_t* args);           // 90
int16_t scriptActorAssignLocationTarget(int16_t* args);    // 91
int16_t scriptActorAssignActorTarget(int16_t* args);       // 92
int16_t scriptActorAssignActorTargetFlags(int16_t* args);  // 93
int16_t scriptActorAssignRegion(int16_t* args);            // 94
int16_t scriptActorAssignObjectTarget(int16_t* args);      // 95
int16_t scriptActorRemoveAssignment(int16_t* args);        // 96

// Bands, knowledge and missions (actors/builtins/actorbandfuncs.cpp).
int16_t scriptActorJoinBand(int16_t* args);                // 97
int16_t scriptActorLeaveBand(int16_t* args);               // 98
int16_t scriptActorGetLeader(int16_t* args);               // 99
int16_t scriptActorGetFollowerCount(int16_t* args);        // 100
int16_t scriptActorGetFollower(int16_t* args);             // 101
int16_t scriptActorEvaluateKnowledge(int16_t* args);       // 102
int16_t scriptActorAddKnowledge(int16_t* args);            // 103
int16_t scriptActorRemoveKnowledge(int16_t* args);         // 104
int16_t scriptActorAddMissionKnowledge(int16_t* args);     // 105
int16_t scriptActorRemoveMissionKnowledge(int16_t* args);  // 106

// Animation (actors/builtins/actoranimfuncs.cpp).
int16_t scriptActorHasAnimation(int16_t* args);        // 80
int16_t scriptActorSetAnimation(int16_t* args);        // 81
int16_t scriptActorGetAnimationLength(int16_t* args);  // 82
int16_t scriptActorNextAnimationFrame(int16_t* args);  // 83

// Turning and walking (actors/builtins/actormotionfuncs.cpp).
int16_t scriptActorTurn(int16_t* args);          // 86
int16_t scriptActorTurnToObject(int16_t* args);  // 87
int16_t scriptActorWalkTo(int16_t* args);        // 88

// The member table of objects and actors, `objectCFuncs`, in member-number
// order. Every built-in but the two of speech reads a fixed number of
// arguments, through a copy that holds 0 for those the call left out.
#include <array>

#include "actors/builtins/actorbuiltin.h"
#include "script/builtinargs.h"
#include "script/builtins/objectbuiltins.h"

namespace {

// The position of an entry is its member number, so a new built-in belongs at the end: one put in
// between would shift those after it, and scripts would reach the wrong functions. Actor members
// hold 60 to 106 and 111, and object members the rest, with 107 to 110 lying between the actor
// ones. Entries 21 and 22 are bare because speech takes a varying number of arguments and counts
// them with builtinArgCount. The size is written out: an entry too many does not compile, but one
// too few leaves a null pointer at the end without an error.
constexpr std::array<ScriptBuiltin, 112> kObjectFuncs = {
    fixedArgs<scriptObjGetID>,                     // 0
    fixedArgs<scriptObjRecharge>,                  //
    fixedArgs<scriptObjGetChargeType>,             //
    fixedArgs<scriptObjMove>,                      //
    fixedArgs<scriptObjMoveRelative>,              //
    fixedArgs<scriptObjTransfer>,                  // 5
    fixedArgs<scriptObjMoveRandom>,                //
    fixedArgs<scriptObjGetNameIndex>,              //
    fixedArgs<scriptObjSetNameIndex>,              //
    fixedArgs<scriptObjGetProto>,                  //
    fixedArgs<scriptObjSetProto>,                  // 10
    fixedArgs<scriptObjGetProtoClass>,             //
    fixedArgs<scriptObjGetScript>,                 //
    fixedArgs<scriptObjSetScript>,                 //
    fixedArgs<scriptObjUse>,                       //
    fixedArgs<scriptObjUseOn>,                     // 15
    fixedArgs<scriptObjUseOnTAI>,                  //
    fixedArgs<scriptObjDrop>,                      //
    fixedArgs<scriptObjDropOn>,                    //
    fixedArgs<scriptObjDropOnQuantity>,            //
    fixedArgs<scriptObjDropOnTAI>,                 // 20
    scriptObjSay,                                  //
    scriptObjSayFormatted,                         //
    fixedArgs<scriptObjGetContainmentSet>,         //
    fixedArgs<scriptObjCopy>,                      //
    fixedArgs<scriptObjGetFlagBit10>,              // 25
    fixedArgs<scriptObjGetFlagBit0>,               //
    fixedArgs<scriptObjGetFlagBit1>,               //
    fixedArgs<scriptObjGetFlagBit2>,               //
    fixedArgs<scriptObjSetFlagBit2>,               //
    fixedArgs<scriptObjGetFlagBit7>,               // 30
    fixedArgs<scriptObjSetFlagBit7>,               //
    fixedArgs<scriptObjAddTimer>,                  //
    fixedArgs<scriptObjAddStdTimer>,               //
    fixedArgs<scriptObjRemoveTimer>,               //
    fixedArgs<scriptObjRemoveAllTimers>,           // 35
    fixedArgs<scriptObjAddProtagonistSensor>,      //
    fixedArgs<scriptObjAddSpecificActorSensor>,    //
    fixedArgs<scriptObjAddSpecificObjectSensor>,   //
    fixedArgs<scriptObjAddActorPropertySensor>,    //
    fixedArgs<scriptObjAddObjectPropertySensor>,   // 40
    fixedArgs<scriptObjAddEventSensor>,            //
    fixedArgs<scriptObjRemoveSensor>,              //
    fixedArgs<scriptObjRemoveAllSensors>,          //
    fixedArgs<scriptObjCanSenseProtagonist>,       //
    fixedArgs<scriptObjCanSenseSpecificActor>,     // 45
    fixedArgs<scriptObjCanSenseSpecificObject>,    //
    fixedArgs<scriptObjCanSenseActorProperty>,     //
    fixedArgs<scriptObjCanSenseObjectProperty>,    //
    fixedArgs<scriptObjGetScriptClass>,            //
    fixedArgs<scriptObjGetProtoScript>,            // 50
    fixedArgs<scriptObjGetCount>,                  //
    fixedArgs<scriptObjSetCount>,                  //
    fixedArgs<scriptObjGetMassCount>,              //
    fixedArgs<scriptObjSetMassCount>,              //
    fixedArgs<scriptObjCopyWithContents>,          // 55
    fixedArgs<scriptObjAddEnchantment>,            //
    fixedArgs<scriptObjRemoveEnchantment>,         //
    fixedArgs<scriptObjFindEnchantment>,           //
    fixedArgs<scriptObjIsInUse>,                   //
    fixedArgs<scriptActorGetScriptVar>,            // 60
    fixedArgs<scriptActorSetScriptVar>,            //
    fixedArgs<scriptActorGetDisposition>,          //
    fixedArgs<scriptActorSetDisposition>,          //
    fixedArgs<scriptActorGetSkill>,                //
    fixedArgs<scriptActorSetSkill>,                // 65
    fixedArgs<scriptActorGetBaseSkill>,            //
    fixedArgs<scriptActorSetBaseSkill>,            //
    fixedArgs<scriptActorGetVitality>,             //
    fixedArgs<scriptActorSetVitality>,             //
    fixedArgs<scriptActorGetBaseVitality>,         // 70
    fixedArgs<scriptActorSetBaseVitality>,         //
    fixedArgs<scriptActorGetMana>,                 //
    fixedArgs<scriptActorSetMana>,                 //
    fixedArgs<scriptActorGetBaseMana>,             //
    fixedArgs<scriptActorSetBaseMana>,             // 75
    fixedArgs<scriptActorGetActionScript>,         //
    fixedArgs<scriptActorSetActionScript>,         //
    fixedArgs<scriptActorSuspend>,                 //
    fixedArgs<scriptActorResume>,                  //
    fixedArgs<scriptActorHasAnimation>,            // 80
    fixedArgs<scriptActorSetAnimation>,            //
    fixedArgs<scriptActorGetAnimationLength>,      //
    fixedArgs<scriptActorNextAnimationFrame>,      //
    fixedArgs<scriptActorSetFacing>,               //
    fixedArgs<scriptActorFaceObject>,              // 85
    fixedArgs<scriptActorTurn>,                    //
    fixedArgs<scriptActorTurnToObject>,            //
    fixedArgs<scriptActorWalkTo>,                  //
    fixedArgs<scriptActorAssignTimed>,             //
    fixedArgs<scriptActorAssignTimedEx>,           // 90
    fixedArgs<scriptActorAssignLocationTarget>,    //
    fixedArgs<scriptActorAssignActorTarget>,       //
    fixedArgs<scriptActorAssignActorTargetFlags>,  //
    fixedArgs<scriptActorAssignRegion>,            //
    fixedArgs<scriptActorAssignObjectTarget>,      // 95
    fixedArgs<scriptActorRemoveAssignment>,        //
    fixedArgs<scriptActorJoinBand>,                //
    fixedArgs<scriptActorLeaveBand>,               //
    fixedArgs<scriptActorGetLeader>,               //
    fixedArgs<scriptActorGetFollowerCount>,        // 100
    fixedArgs<scriptActorGetFollower>,             //
    fixedArgs<scriptActorEvaluateKnowledge>,       //
    fixedArgs<scriptActorAddKnowledge>,            //
    fixedArgs<scriptActorRemoveKnowledge>,         //
    fixedArgs<scriptActorAddMissionKnowledge>,     // 105
    fixedArgs<scriptActorRemoveMissionKnowledge>,  //
    fixedArgs<scriptObjConsumeContents>,           //
    fixedArgs<scriptObjCountContents>,             //
    fixedArgs<scriptObjAcceptHealing>,             //
    fixedArgs<scriptObjAcceptDamage>,              // 110
    fixedArgs<scriptActorResurrect>,               //
};

}  // namespace

// The table refers to the array rather than holding the entries; the array has static storage, so
// the pointer stays good while the program runs. The size comes from the array and follows it when
// entries are added. builtins_standin.cpp defines the same name with 112 entries that only note
// their calls, so a program can link one of the two files but not both.
ScriptBuiltinTable objectCFuncs{kObjectFuncs.data(), kObjectFuncs.size()};

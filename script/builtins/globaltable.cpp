// The global table, `globalCFuncs`, in function-number order. The built-ins
// that take a list of arguments read the call's count; the others read a
// copy of their arguments that holds 0 for those the call left out.
#include <array>

#include "script/builtinargs.h"
#include "script/builtins/globalbuiltins.h"

namespace {

// Gives each global built-in the number by which scripts call it: the position in the array is
// that number, so an entry put in or taken out would renumber all that follow. Numbers that share
// one implementation repeat it, as 36 and 38 do with scriptSetBookText. An entry wrapped in
// fixedArgs may read its arguments by index without asking for the count: scriptPlayLoopAt, number
// 73, reads args[1] to args[3] and finds 0 there when a call passes only the name. An entry with a
// list of open length, such as scriptSearchWorld, is listed bare and asks for the count.
constexpr std::array<ScriptBuiltin, 75> kGlobalFuncs = {
    scriptDebugPrint,                       // 0
    scriptStatusMessage,                    //
    scriptFormatOnly,                       //
    fixedArgs<scriptMessageBox>,            //
    fixedArgs<scriptMessageBoxEx>,          //
    scriptPlacard,                          // 5
    fixedArgs<scriptUnusedA>,               //
    fixedArgs<scriptDisplayReset>,          //
    fixedArgs<scriptDelay>,                 //
    fixedArgs<scriptDelayCalendar>,         //
    fixedArgs<scriptUnusedB>,               // 10
    fixedArgs<scriptUnusedB>,               //
    fixedArgs<scriptIsActorID>,             //
    fixedArgs<scriptIdentity>,              //
    fixedArgs<scriptIdentity>,              //
    fixedArgs<scriptIdentity>,              // 15
    fixedArgs<scriptIdentity>,              //
    fixedArgs<scriptIdentity>,              //
    fixedArgs<scriptIdentity>,              //
    fixedArgs<scriptUnusedA>,               //
    scriptObjLog,                           // 20
    fixedArgs<scriptMakeObject>,            //
    fixedArgs<scriptDeleteObject>,          //
    fixedArgs<scriptMakeActor>,             //
    fixedArgs<scriptGetCenterActor>,        //
    fixedArgs<scriptPlaySound>,             // 25
    fixedArgs<scriptPlayVoice>,             //
    fixedArgs<scriptPlayMusic>,             //
    fixedArgs<scriptTouchString>,           //
    fixedArgs<scriptStringToCode>,          //
    fixedArgs<scriptGetHour>,               // 30
    fixedArgs<scriptGetTimeInHour>,         //
    fixedArgs<scriptRandomBetween>,         //
    fixedArgs<scriptIsInside>,              //
    fixedArgs<scriptPlayLongSound>,         //
    fixedArgs<scriptGetWorldID>,            // 35
    scriptSetBookText,                      //
    scriptSetBookTextFormatted,             //
    scriptSetBookText,                      //
    scriptSetBookTextFormatted,             //
    fixedArgs<scriptCastSpellAtObject>,     // 40
    fixedArgs<scriptCastSpellAtObjectAlt>,  //
    fixedArgs<scriptCastSpellOnSelf>,       //
    fixedArgs<scriptCastSpellAtTAG>,        //
    fixedArgs<scriptCastSpellAtLocation>,   //
    fixedArgs<scriptBroadcastEvent>,        // 45
    fixedArgs<scriptFindLocationNear>,      //
    scriptPickLivingActor,                  //
    fixedArgs<scriptNewMission>,            //
    fixedArgs<scriptFindMission>,           //
    fixedArgs<scriptSetTileCycleRate>,      // 50
    fixedArgs<scriptSetTileCycleFrame>,     //
    scriptSearchWorld,                      //
    fixedArgs<scriptSwapRegions>,           //
    fixedArgs<scriptSetControlFlag>,        //
    fixedArgs<scriptGetFactionTally>,       // 55
    fixedArgs<scriptAddFactionTally>,       //
    fixedArgs<scriptCountActorsOfProto>,    //
    fixedArgs<scriptGetObjectProtoField>,   //
    fixedArgs<scriptRequestEnding>,         //
    fixedArgs<scriptOpenAutomap>,           // 60
    fixedArgs<scriptCanCastSpell>,          //
    fixedArgs<scriptPlayVideo>,             //
    fixedArgs<scriptGetDistance>,           //
    fixedArgs<scriptSetPlayerLocation>,     //
    fixedArgs<scriptLockUI>,                // 65
    fixedArgs<scriptSpeechListQuery>,       //
    fixedArgs<scriptRedrawMap>,             //
    fixedArgs<scriptDisplaySuspend>,        //
    fixedArgs<scriptDisplayResume>,         //
    fixedArgs<scriptSetKeepRunning>,        // 70
    fixedArgs<scriptPlaySoundAt>,           //
    fixedArgs<scriptPlaySoundAtObject>,     //
    fixedArgs<scriptPlayLoopAt>,            //
    fixedArgs<scriptMulDiv>,                //
};

}  // namespace

// The array itself is private to this source, so other code reaches the built-ins through this
// pair of pointer and size. The pointer stays valid because the array has static storage. The size
// comes from the array's declared 75, which makes 0 to 74 the numbers that have a slot. That 75
// must grow with the list: one entry too many does not compile, but one too few does, and leaves a
// null pointer in the last slot that the size still counts.
ScriptBuiltinTable globalCFuncs{kGlobalFuncs.data(), kGlobalFuncs.size()};

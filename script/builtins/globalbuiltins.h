// The global built-ins (`globalCFuncs`), which CCALL reaches by number and
// which also serve as the built-in methods of script objects. Each takes the
// call's argument words and answers a word.
#pragma once

#include <cstdint>

// Messages and text (script/builtins/globaltext.cpp).
int16_t scriptDebugPrint(int16_t* args);     // 0
int16_t scriptStatusMessage(int16_t* args);  // 1
int16_t scriptFormatOnly(int16_t* args);     // 2
int16_t scriptMessageBox(int16_t* args);     // 3
int16_t scriptMessageBoxEx(int16_t* args);   // 4
int16_t scriptObjLog(int16_t* args);         // 20
int16_t scriptTouchString(int16_t* args);    // 28
int16_t scriptStringToCode(int16_t* args);   // 29

// Threads, time and numbers (script/builtins/globalnumbers.cpp).
int16_t scriptUnusedA(int16_t* args);         // 6, 19
int16_t scriptDelay(int16_t* args);           // 8
int16_t scriptDelayCalendar(int16_t* args);   // 9
int16_t scriptUnusedB(int16_t* args);         // 10, 11
int16_t scriptIdentity(int16_t* args);        // 13 to 18
int16_t scriptGetHour(int16_t* args);         // 30
int16_t scriptGetTimeInHour(int16_t* args);   // 31
int16_t scriptRandomBetween(int16_t* args);   // 32
int16_t scriptSetKeepRunning(int16_t* args);  // 70
int16_t scriptMulDiv(int16_t* args);          // 74

// Objects, actors and worlds (script/builtins/globalobjects.cpp).
int16_t scriptIsActorID(int16_t* args);            // 12
int16_t scriptMakeObject(int16_t* args);           // 21
int16_t scriptDeleteObject(int16_t* args);         // 22
int16_t scriptMakeActor(int16_t* args);            // 23
int16_t scriptGetCenterActor(int16_t* args);       // 24
int16_t scriptIsInside(int16_t* args);             // 33
int16_t scriptGetWorldID(int16_t* args);           // 35
int16_t scriptPickLivingActor(int16_t* args);      // 47
int16_t scriptCountActorsOfProto(int16_t* args);   // 57
int16_t scriptGetObjectProtoField(int16_t* args);  // 58
int16_t scriptGetDistance(int16_t* args);          // 63

// Places, regions, events, factions and missions (script/builtins/globalworld.cpp).
int16_t scriptBroadcastEvent(int16_t* args);     // 45
int16_t scriptFindLocationNear(int16_t* args);   // 46
int16_t scriptNewMission(int16_t* args);         // 48
int16_t scriptFindMission(int16_t* args);        // 49
int16_t scriptSearchWorld(int16_t* args);        // 52
int16_t scriptSwapRegions(int16_t* args);        // 53
int16_t scriptGetFactionTally(int16_t* args);    // 55
int16_t scriptAddFactionTally(int16_t* args);    // 56
int16_t scriptSetPlayerLocation(int16_t* args);  // 64

// Display and sound (script/builtins/globaldisplay.cpp).
int16_t scriptDisplayReset(int16_t* args);       // 7
int16_t scriptSetTileCycleRate(int16_t* args);   // 50
int16_t scriptSetTileCycleFrame(int16_t* args);  // 51
int16_t scriptSetControlFlag(int16_t* args);     // 54
int16_t scriptLockUI(int16_t* args);             // 65
int16_t scriptRedrawMap(int16_t* args);          // 67
int16_t scriptDisplaySuspend(int16_t* args);     // 68
int16_t scriptDisplayResume(int16_t* args);      // 69
int16_t scriptPlaySoundAt(int16_t* args);        // 71
int16_t scriptPlaySoundAtObject(int16_t* args);  // 72

// Sounds, voices, music and loops by name (script/builtins/globalsounds.cpp).
int16_t scriptPlaySound(int16_t* args);      // 25
int16_t scriptPlayVoice(int16_t* args);      // 26
int16_t scriptPlayMusic(int16_t* args);      // 27
int16_t scriptPlayLongSound(int16_t* args);  // 34
int16_t scriptPlayLoopAt(int16_t* args);     // 73

// The number of speech lines to be spoken (script/builtins/speechfuncs.cpp).
int16_t scriptSpeechListQuery(int16_t* args);  // 66

// The document text (script/builtins/globaldocs.cpp).
int16_t scriptSetBookText(int16_t* args);           // 36, 38
int16_t scriptSetBookTextFormatted(int16_t* args);  // 37, 39

// The placard (globaltext.cpp), spells (spellfuncs.cpp), the endings
// (globalvideo.cpp) and the automap (globalautomap.cpp).
int16_t scriptPlacard(int16_t* args);               // 5
int16_t scriptCastSpellAtObject(int16_t* args);     // 40
int16_t scriptCastSpellAtObjectAlt(int16_t* args);  // 41
int16_t scriptCastSpellOnSelf(int16_t* args);       // 42
int16_t scriptCastSpellAtTAG(int16_t* args);        // 43
int16_t scriptCastSpellAtLocation(int16_t* args);   // 44
int16_t scriptRequestEnding(int16_t* args);         // 59
int16_t scriptOpenAutomap(int16_t* args);           // 60
int16_t scriptCanCastSpell(int16_t* args);          // 61
int16_t scriptPlayVideo(int16_t* args);             // 62

// The member built-ins of active missions (script/builtins/missionfuncs.cpp).
int16_t scriptMissionDelete(int16_t* args);      // 0
int16_t scriptMissionMakeObject(int16_t* args);  // 1
int16_t scriptMissionMakeActor(int16_t* args);   // 2

// What the game objects use of the script engine: the engine's calls into
// scripts, which the world and the actors make too; the game's start-up and
// saved game use script/scriptstate.h. Provided by script/.
#pragma once

#include <cstdint>

// Engine calls into scripts. Each runs a new thread synchronously; the block's
// 15 words become its thread variables (word 0 the receiver's id by
// convention) and word 14 holds the thread's return value afterwards. The
// result: 0 no such method, 1 aborted, 2 finished, 3 waiting (it goes on in
// the background), or the low byte of a built-in method's answer.
struct ScriptArgs {
    int16_t word[15] = {};
};
constexpr uint8_t kScriptNoMethod = 0;
constexpr uint8_t kScriptAborted = 1;
constexpr uint8_t kScriptFinished = 2;
constexpr uint8_t kScriptWaiting = 3;

uint8_t runScript(uint16_t exportEntryNum, ScriptArgs& args);
uint8_t runClassMethod(uint16_t classNum, int16_t type, int16_t index, int16_t method,
                       ScriptArgs& args);
uint8_t runObjectMethod(uint16_t id, int16_t method, ScriptArgs& args);
uint8_t runActiveItemMethod(uint16_t itemId, int16_t method, ScriptArgs& args);

// Whether a script class number, or another export entry, read from data can
// be run: 0 (none of its own) or an entry of the loaded program's export
// table. With no program loaded (the data tools read prototypes without one)
// every number passes.
bool isRunnableScriptClass(uint16_t classNum);

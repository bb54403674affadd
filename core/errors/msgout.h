// The current message output (none, console prompt, memory buffer or message
// box), the route of error texts to it, and the questions of game errors.
#pragma once

#include <cstdint>

#include "core/errors/messager.h"

enum MessageOutputKind : int {
    kNoOutput = 0,
    kTextPromptOutput = 1,
    kBufferOutput = 2,
    kMessageBoxOutput = 3,
};

// The console during start-up: each text is printed by the prompt with no words.
class TextPromptOutput : public Messager {
protected:
    int dump(const char* text, int length) override;
};

bool selectMessageOutput(int kind);
// Sets errorTextWritten and prints through the current output.
[[gnu::format(printf, 1, 2)]] void printToMessager(const char* format, ...);
void silenceMessageBuffer();

extern int16_t errorTextWritten;
extern int16_t messageBufferSilenced;

// The console prompt: the index of the chosen word, or -1.
int textPrompt(const char* message, const char* word1, const char* word2, const char* word3);
// The game's dialog once play has started, before that the toolkit's
// requester while the interface runs, else the console prompt (a message
// also written on the console when the run ended meanwhile); the index of
// the chosen word, or -1.
int askInDialog(const char* title, const char* message, const char* word1, const char* word2,
                const char* word3);
// A modal box titled "Error" with one or two buttons; the index of the button.
int messageBox(const char* message, const char* word1, const char* word2);
// Asks the question of a game error code; true for Retry or Yes.
[[gnu::format(printf, 2, 3)]] bool errorPrompt(int code, const char* format, ...);
bool askUser(const char* message, int kind);

// Resets the module for a test: no output, both flags clear.
void resetMessageOutputs();

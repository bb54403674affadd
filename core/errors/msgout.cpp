#include "core/errors/msgout.h"

#include <cctype>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>

#include "core/errors/errbase.h"
#include "core/errors/messager.h"
#include "core/graphics/font.h"
#include "core/mainloop.h"
#include "core/panels/mouseptr.h"
#include "core/panels/windows/requester.h"
#include "core/panels/windows/winmgr.h"
#include "core/platform/console.h"
#include "core/platform/keycodes.h"
#include "core/services/display.h"
#include "core/services/screens.h"

int16_t errorTextWritten = 0;
int16_t messageBufferSilenced = 0;

int TextPromptOutput::dump(const char* text, int length) {
    textPrompt(text, nullptr, nullptr, nullptr);
    return length;
}

namespace {

// Holds texts while the display is set up or suspended; they appear on the
// console together when the output is replaced.
class BufferOutput : public BufferMessager {
public:
    BufferOutput() : BufferMessager(4096) {}
    ~BufferOutput() override {
        if (position_ == 0)
            return;
        textPrompt(buffer_, nullptr, nullptr, nullptr);
        position_ = 0;  // shown once: the base must not write it again
    }

protected:
    // Once the display has been blacked out for the end of the run, nothing
    // more is kept, but the writer is told all was taken.
    int dump(const char* text, int length) override {
        if (messageBufferSilenced)
            return length;
        return BufferMessager::dump(text, length);
    }
};

class MessageBoxOutput : public Messager {
protected:
    int dump(const char* text, int length) override {
        messageBox(text, "OK", nullptr);
        return length;
    }
};

// Created by new, never destroyed by the program's exit: a held buffer is
// shown by the tower's term, while the console still exists.
Messager* currentOutput = nullptr;

Messager* newOutput(int kind) {
    switch (kind) {
        case kTextPromptOutput:
            return new (std::nothrow) TextPromptOutput;
        case kBufferOutput:
            return new (std::nothrow) BufferOutput;
        case kMessageBoxOutput:
            return new (std::nothrow) MessageBoxOutput;
        default:
            return nullptr;
    }
}

void destroyOutput() {
    Messager* old = currentOutput;
    currentOutput = nullptr;
    delete old;
}

// The answer key of a prompt word: the letter after its underscore, else its
// first character, upper-cased; 0 when that is not a letter.
int hotKeyOf(const std::string& word) {
    const std::size_t underscore = word.find('_');
    const std::size_t at = underscore == std::string::npos ? 0 : underscore + 1;
    if (at >= word.size())
        return 0;
    const unsigned char c = static_cast<unsigned char>(word[at]);
    return std::isalpha(c) ? std::toupper(c) : 0;
}

// A key as the prompt compares it: upper-cased; an input that has ended
// counts as Esc, so a question that no one can answer does not wait forever.
int readPromptKey() {
    const int key = console().readKey();
    if (key < 0)
        return kEscape;
    return key <= 0xFF ? std::toupper(key) : key;
}

}  // namespace

bool selectMessageOutput(int kind) {
    destroyOutput();
    if (kind < kTextPromptOutput || kind > kMessageBoxOutput)
        return true;
    currentOutput = newOutput(kind);
    return currentOutput != nullptr;
}

void printToMessager(const char* format, ...) {
    errorTextWritten = 1;
    if (!currentOutput)
        return;
    va_list args;
    va_start(args, format);
    currentOutput->vprint(format, args);
    va_end(args);
}

void silenceMessageBuffer() {
    messageBufferSilenced = 1;
}

int textPrompt(const char* message, const char* word1, const char* word2, const char* word3) {
    std::string words[3];
    int hotKeys[3];
    int hotKeyCount = 0;
    const char* given[3] = {word1, word2, word3};
    for (int i = 0; i < 3; ++i) {
        if (given[i])
            words[i].assign(given[i], strnlen(given[i], 32));
        if (const int key = hotKeyOf(words[i]))
            hotKeys[hotKeyCount++] = key;
    }

    console().write(std::string(message) + "\n" + words[0] + " " + words[1] + " " + words[2] + " " +
                    (hotKeyCount >= 2 ? "?" : " "));
    if (hotKeyCount < 2)
        return -1;

    int key = readPromptKey();
    console().write("\n");
    for (;;) {
        if (key == kEscape)
            return -1;
        for (int i = 0; i < hotKeyCount; ++i)
            if (key == hotKeys[i])
                return i;
        key = readPromptKey();
    }
}

namespace {

// Before play starts the toolkit's requester asks once the screen, a window
// and the pointer are up.
bool interfaceRuns() {
    return displayEnabled() && windowManager.activeWindow && mouseImageSet();
}

// The requester centres its lines as they come; the message is broken at
// spaces to fit its width (the window less its frame), and the line end that
// game error messages close with is left out.
std::string wrapped(const char* message) {
    constexpr uint16_t kLineWidth = 196;
    std::string text = message;
    while (!text.empty() && text.back() == '\n')
        text.pop_back();
    std::string lines;
    for (const char* at = text.c_str();;) {
        int16_t count = 0;
        const int16_t used = defaultFont->fitLine(at, count, kLineWidth, 0);
        lines.append(at, size_t(count));
        if (used < 0)
            return lines;
        lines += '\n';
        at += used;
    }
}

// The requester's answer; one that ends without an answer takes the last
// button offered, as Esc does at the prompt.
int askInRequester(const char* message, const char* word1, const char* word2, const char* word3) {
    std::string labels;
    for (const char* word : {word1, word2, word3}) {
        if (!word)
            break;
        if (!labels.empty())
            labels += '|';
        labels += word;
    }
    const int answer =
        requestChoice("%s", labels.empty() ? nullptr : labels.c_str(), wrapped(message).c_str());
    return answer >= 0 ? answer : (word3 ? 2 : word2 ? 1 : 0);
}

}  // namespace

int askInDialog(const char* title, const char* message, const char* word1, const char* word2,
                const char* word3) {
    int answer;
    if (gameStarted)
        answer = userDialog(title, message, word1, word2, word3);
    else if (interfaceRuns())
        answer = askInRequester(message, word1, word2, word3);
    else
        return textPrompt(message, word1, word2, word3);
    // An error text ends the run at the next pass, before the player could
    // read it: it goes to the console as well.
    if (answer < 0 && !gameRunning)
        console().write(std::string(message) + "\n");
    return answer;
}

int messageBox(const char* message, const char* word1, const char* word2) {
    return askInDialog("Error", message, word1, word2, nullptr);
}

bool askUser(const char* message, int kind) {
    const char* first;
    const char* second;
    if (kind == kRetryCancelError) {
        first = "_Retry";
        second = "_Cancel";
    } else if (kind == kYesNoError) {
        first = "_Yes";
        second = "_No";
    } else {
        return false;
    }
    const int answer = displayEnabled(kDisplayScreenClosed)
                           ? messageBox(message, first, second)
                           : textPrompt(message, first, second, nullptr);
    return answer == 0;
}

bool errorPrompt(int code, const char* format, ...) {
    // The caller's description of the failure; the player sees only the
    // code's message.
    char detail[256];
    va_list args;
    va_start(args, format);
    std::vsnprintf(detail, sizeof detail, format, args);
    va_end(args);

    char message[256];
    composeGameErrorMessage(code, message, sizeof message);
    return askUser(message, gameErrorKind(code));
}

void resetMessageOutputs() {
    destroyOutput();
    errorTextWritten = 0;
    messageBufferSilenced = 0;
}

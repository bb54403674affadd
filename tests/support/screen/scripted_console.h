// A console for tests: keys come from a queue and written text is kept. It
// takes the place of the platform's console for its lifetime.
#pragma once

#include <deque>
#include <string>
#include <string_view>

#include "core/platform/console.h"

class ScriptedConsole : public Console {
public:
    ScriptedConsole();
    ~ScriptedConsole() override;
    ScriptedConsole(const ScriptedConsole&) = delete;
    ScriptedConsole& operator=(const ScriptedConsole&) = delete;

    void write(std::string_view text) override;
    // The next queued key; -1, as from an ended input, when none is left.
    int readKey() override;

    // Queues each character of `keys` as one key.
    void queueKeys(std::string_view keys);
    void queueKey(int key);

    const std::string& text() const { return text_; }
    void clearText() { text_.clear(); }
    int keysRead() const { return keysRead_; }

private:
    std::deque<int> keys_;
    std::string text_;
    int keysRead_ = 0;
};

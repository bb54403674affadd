/*
 * Installs itself as the console, answers key reads from a queue and gathers written text in one
 * string; its destructor sets the console to null.
 */
#include "tests/support/screen/scripted_console.h"

ScriptedConsole::ScriptedConsole() {
    setConsole(this);
}

ScriptedConsole::~ScriptedConsole() {
    setConsole(nullptr);
}

void ScriptedConsole::write(std::string_view text) {
    text_.append(text);
}

int ScriptedConsole::readKey() {
    // Reads that find the queue empty count too.
    ++keysRead_;
    if (keys_.empty())
        return -1;
    const int key = keys_.front();
    keys_.pop_front();
    return key;
}

void ScriptedConsole::queueKeys(std::string_view keys) {
    // Going through unsigned char keeps a character above 127 from turning negative, where 0xFF
    // would look like the -1 of an ended input.
    for (const char c : keys)
        keys_.push_back(static_cast<unsigned char>(c));
}

void ScriptedConsole::queueKey(int key) {
    keys_.push_back(key);
}

// The DOS console as the program uses it: text goes to the standard error
// stream, keys are read one at a time without echo.
#pragma once

#include <string_view>

class Console {
public:
    virtual ~Console() = default;
    virtual void write(std::string_view text) = 0;
    // Waits for a key and returns its character code (0 for keys without one);
    // -1 when no key can ever come (the input has ended).
    virtual int readKey() = 0;
    // Whether a player can answer a question here; a console for tests always can.
    virtual bool answerable() const { return true; }
};

// The console in use: the platform's own unless a test put another in place.
Console& console();
// Puts a console in place (null restores the platform's own).
void setConsole(Console* replacement);

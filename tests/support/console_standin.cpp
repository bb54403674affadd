// Stand-in for the platform's console until it lands in core/platform: text
// goes to the standard error stream and no key ever comes. Remove this file
// when core/platform provides console() and setConsole().
#include <cstdio>

#include "core/platform/console.h"

namespace {

class StandInConsole : public Console {
public:
    void write(std::string_view text) override { std::fwrite(text.data(), 1, text.size(), stderr); }
    int readKey() override { return -1; }
};

StandInConsole standIn;
Console* replacement = nullptr;

}  // namespace

Console& console() {
    return replacement ? *replacement : standIn;
}
void setConsole(Console* console) {
    replacement = console;
}

// Stand-in record of the calls to the neighbours' stand-ins; goes with them.
#include "objects/standincalls.h"

namespace {

std::vector<std::string> calls;
// Set by the first clear, which only tests make.
bool recording = false;

}  // namespace

void noteStandinCall(const char* name, std::initializer_list<int> args) {
    if (!recording)
        return;
    std::string call = std::string(name) + "(";
    bool first = true;
    for (int a : args) {
        call += (first ? "" : ",") + std::to_string(a);
        first = false;
    }
    calls.push_back(call + ")");
}

const std::vector<std::string>& standinCalls() {
    return calls;
}

void clearStandinCalls() {
    calls.clear();
    recording = true;
}

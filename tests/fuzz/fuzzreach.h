// What a fuzz target's inputs reached, which the suite's replay of the
// target's seeds checks (seedreplay.cpp). A target names the marks of what
// it is for (a saved game played on after its load, a thread that the
// scheduler ran, a world source accepted) in a FuzzPromises at namespace
// scope, and sets a mark whenever an input gets there. The replay wants
// every promised mark set by one seed at least: a target whose seeds all
// stop short of its purpose fuzzes less than its name says, and fails.
//
// A target whose every input must end alike, whatever the inputs before it
// in the process did, tells what an input ended in (the play target: the
// save that ends it); the replay then runs the seeds again in the reverse
// order and wants each to end as it did the first time.
#pragma once

#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <utility>

// The marks by name, with the inputs that set each.
inline std::map<std::string, int>& fuzzMarks() {
    static std::map<std::string, int> marks;
    return marks;
}

struct FuzzPromises {
    FuzzPromises(std::initializer_list<const char*> marks) {
        for (const char* mark : marks)
            fuzzMarks().emplace(mark, 0);
    }
};

inline void fuzzReached(const char* mark) {
    ++fuzzMarks()[mark];
}

// What the last input ended in, when the target tells it.
inline std::optional<std::string>& fuzzOutcome() {
    static std::optional<std::string> outcome;
    return outcome;
}

inline void fuzzEndedIn(std::string outcome) {
    fuzzOutcome() = std::move(outcome);
}

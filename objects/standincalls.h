// Stand-in record: the stand-ins of the neighbours that the prototype classes
// call note each call here, so the tests see what was asked of them. It goes
// when the last of those stand-ins does.
//
// Nothing is kept until a test clears the record: the game never does, so
// in the game the notes cost nothing and the record never grows.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

// A call as "name(arg,arg)", kept once the record has been cleared.
void noteStandinCall(const char* name, std::initializer_list<int> args);
const std::vector<std::string>& standinCalls();
// Empties the record and keeps every call noted from now on.
void clearStandinCalls();

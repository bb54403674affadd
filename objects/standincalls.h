// Stand-in record: the stand-ins of the neighbours that the prototype classes
// call note each call here, so the tests see what was asked of them. It goes
// when the last of those stand-ins does.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

// A call as "name(arg,arg)".
void noteStandinCall(const char* name, std::initializer_list<int> args);
const std::vector<std::string>& standinCalls();
void clearStandinCalls();

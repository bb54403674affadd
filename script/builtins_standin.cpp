// Stand-in for the built-in function tables until they land: every table is
// empty, so a call gives "Invalid function number" or "Invalid member
// function number".
#include "script/builtins.h"

ScriptBuiltinTable objectCFuncs{nullptr, 0};
ScriptBuiltinTable activeItemCFuncs{nullptr, 0};
ScriptBuiltinTable missionCFuncs{nullptr, 0};
ScriptBuiltinTable globalCFuncs{nullptr, 0};

// The member built-ins of active missions (`missionCFuncs`): ending the
// mission, and making objects and actors that it keeps and deletes when it
// ends. The receiver is the mission whose index the call put in thread
// variable 0.
#include <algorithm>
#include <array>

#include "script/builtinargs.h"
#include "script/builtins/globalbuiltins.h"
#include "script/missions.h"

namespace {

ActiveMission& selfMission() {
    return *ActiveMission::missionAddress(currentThread->threadVars[0]);
}

// Makes what `make` makes when the mission can still record it, and
// records it.
int16_t makeForMission(ScriptBuiltin make, int16_t* args) {
    ActiveMission& mission = selfMission();
    if (mission.objectCount >= kMissionObjects)
        return 0;
    const int16_t id = make(args);
    if (id != 0)
        mission.addObject(static_cast<ObjectID>(id));
    return id;
}

}  // namespace

int16_t scriptMissionDelete(int16_t*) {
    selfMission().end();
    return 0;
}

int16_t scriptMissionMakeObject(int16_t* args) {
    return makeForMission(scriptMakeObject, args);
}

// A mission's actors are permanent: the mission deletes them itself.
int16_t scriptMissionMakeActor(int16_t* args) {
    args[6] = static_cast<int16_t>(args[6] | 1);
    return makeForMission(scriptMakeActor, args);
}

namespace {

constexpr std::array<ScriptBuiltin, 3> kMissionFuncs = {
    fixedArgs<scriptMissionDelete>,
    fixedArgs<scriptMissionMakeObject>,
    fixedArgs<scriptMissionMakeActor>,
};

}  // namespace

ScriptBuiltinTable missionCFuncs{kMissionFuncs.data(), kMissionFuncs.size()};

// The texts of failed checks across the script modules: each names its
// module and the condition as the check is known.
#include <gtest/gtest.h>

#include <functional>

#include "script/missions.h"
#include "script/scriptres.h"
#include "tests/script/threadfixture.h"
#include "tests/support/core/failed_check.h"

namespace {

using FailedCheckTest = ThreadTest;

TEST_F(FailedCheckTest, EachNamesItsModuleAndTheTextItIsKnownBy) {
    function().b(op::RET);
    loadProgram();
    struct Case {
        std::function<void()> trigger;
        const char* text;
    };
    ScriptArgs args;
    const Case cases[] = {
        {[] { lookupExport(0); }, "VERIFY failed in scriptres, line N: (entry > 0)\n"},
        {[] { lookupExport(2); }, "VERIFY failed in scriptres, line N: (entry <= exportCount)\n"},
        {[&] { runScript(0, args); }, "VERIFY failed in runners, line N: (exportEntryNum > 0)\n"},
        {[&] { runClassMethod(0, -1, 9, 1, args); },
         "VERIFY failed in runners, line N: (entry > 0)\n"},
        {[] { wakeThread(32); },
         "VERIFY failed in threads, line N: (id >= 0 && id < elementsof( array ))\n"},
        // The active missions' checks are the mission module's.
        {[] { ActiveMission::missionAddress(-1); },
         "VERIFY failed in mission, line N: (index >= 0)\n"},
        {[] { ActiveMission::missionAddress(32); },
         "VERIFY failed in mission, line N: (index < elementsof( activeMissions ))\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(failedCheckText(c.trigger), c.text);
}

}  // namespace

#include "tools/lib/scriptrunner.h"

#include <gtest/gtest.h>

#include <string>

#include "core/resfile.h"
#include "tests/script/vaskasm.h"
#include "tests/support/tempdir.h"
#include "tools/lib/hreswriter.h"
#include "tools/lib/toolheap.h"

namespace {

// Export 1 calls global built-in 12 with (3, -4) and answers 7; export 2 is
// a class whose method 1 is export 1's code.
TEST(ScriptRunnerTest, ReportsTheAnswerAndTheBuiltinCalls) {
    ScopedTempDir dir;
    ToolHeap heap{1u << 20};
    Vasm code;
    code.b(op::ENTER).w(0).push(-4).push(3).b(op::CCALLV).b(2).w(12);
    code.push(7).b(op::RETVAL);
    HresWriter writer;
    writer.addGroup(MAKE_ID('V', 'A', 'S', 'K'));
    writer.addResource(MAKE_ID('_', '_', 'D', 'A'), std::vector<uint8_t>(4));
    writer.addResource(MAKE_ID('_', 'E', 'X', 'P'), words({0, 2, 6, 3, 0}));
    writer.addResource(MAKE_ID('C', 'O', 'D', 'E'), code.bytes);
    writer.addResource(MAKE_ID('C', 'L', 'A', 'S'), words({-1, 0xFFFF, 2, 6}));
    writer.write("SCRIPTS.HRS");
    const std::string calls = "global #12 (3, -4)\n";
    struct Case {
        ScriptRunRequest request;
        std::string report;
    } cases[] = {
        {{"SCRIPTS.HRS", 1, -1}, "result 2 (finished), value 7\n" + calls},
        {{"SCRIPTS.HRS", 2, 1}, "result 2 (finished), value 7\n" + calls},
        {{"SCRIPTS.HRS", 2, 0}, "result 0 (no method), value 0\n"},
    };
    for (const Case& c : cases) {
        std::string report, errors;
        EXPECT_TRUE(runScriptHeadless(c.request, report, errors));
        EXPECT_EQ(report, c.report);
        EXPECT_EQ(errors, "");
    }
    std::string report, errors;
    EXPECT_FALSE(runScriptHeadless({"MISSING.HRS", 1, -1}, report, errors));
    EXPECT_NE(errors.find("A program file cannot be opened"), std::string::npos);
}

}  // namespace

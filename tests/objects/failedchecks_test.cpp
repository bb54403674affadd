// The texts of failed checks across the object modules: each names its
// module and the condition as the check is known.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/files/archive.h"
#include "core/files/savefile.h"
#include "objects/grabinfo.h"
#include "objects/searches/iterators.h"
#include "objects/updates/timers.h"
#include "tests/objects/objfixture.h"
#include "tests/support/core/chunkfixture.h"
#include "tests/support/core/failed_check.h"

namespace {

using FailedCheckTest = ObjectTest;

TEST_F(FailedCheckTest, EachNamesItsModuleAndTheTextItIsKnownBy) {
    struct Case {
        std::function<void()> trigger;
        const char* text;
    };
    ChunkFixture io;
    const Case cases[] = {
        // Object operations of several files are the objects module's.
        {[&] { world()->getSector(1, 1)->deactivate(); },
         "VERIFY failed in objects, line N: (activationCount != 0)\n"},
        {[&] { obj(4)->insertObject(Nothing, 5, false, 1); },
         "VERIFY failed in objects, line N: (isActor( enactor ))\n"},
        {[&] {
             GrabInfo info;
             info.copyObjectID(kWorld, intentHolding, 1);
         },
         "VERIFY failed in grabinfo, line N: (grabObj != NULL && isObject( grabObj ))\n"},
        {[&] {
             GameWorld stray;  // not in the world store
             SectorRegionObjectIterator walk(&stray);
         },
         "VERIFY failed in iterators, line N: (isWorld( searchWorld ))\n"},
        {[&] { io.read(chunkId("TIMR"), std::string(2, '\0'), readTimersChunk); },
         "VERIFY failed in timers, line N: (bufferPtr == &( (uint8 *)archiveBuffer )[ "
         "saveGame.getChunkSize() ])\n"},
        // The writers share the check that a chunk was filled.
        {[&] {
             SaveGameWriter writer(1, "short");
             ArchiveBuffer buffer(4, "no buffer");
             ByteWriter out = buffer.writer();
             out.u16(1);
             buffer.put(writer, chunkId("SHRT"), out);
         },
         "VERIFY failed in archive, line N: (bufferPtr == &( (uint8 *)archiveBuffer )[ "
         "archiveBufSize ])\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(failedCheckText(c.trigger), c.text);
}

}  // namespace

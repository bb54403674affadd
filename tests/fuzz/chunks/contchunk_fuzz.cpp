// Fuzzes the reader of the container nodes' chunk: a CONT chunk of
// arbitrary bytes must load or fail with the reader's error, and the nodes
// it leaves must stand on the screen and go again. The chunk is read over a
// new game of the demo world, whose objects and actors, with their
// prototypes, the nodes name.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "screens/containers/containernode.h"
#include "screens/screenstate.h"
#include "tests/fuzz/fuzzgame.h"
#include "tests/fuzz/fuzzsave.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const FuzzInput input = startDemoNewGame();
    loadFuzzSave(FuzzSave().chunk("CONT", data, size), loadContainerNodes);
    size_t nodes = 0;
    for (ContainerNode* node = ContainerList::first(); node; node = ContainerList::next(node)) {
        const Rect16& r = node->position;
        if (r.x < 0 || r.y < 0 || r.x + r.width > 640 || r.y + r.height > 480)
            std::abort();
        nodes += node->type != ContainerNode::readyType;
    }
    countFuzzRecords(nodes);
    cleanupContainerNodes();
    return 0;
}

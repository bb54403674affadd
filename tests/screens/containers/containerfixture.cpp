/*
 * Prepares the demo world for tests of container windows and takes it down in the reverse order.
 * openChest joins the helpers together: it finds the chest, moves the brother beside it, opens it
 * and runs one update to get its window.
 */
#include "tests/screens/containers/containerfixture.h"

#include "core/resources/resources.h"
#include "objects/grabinfo.h"
#include "screens/containers/containerview.h"
#include "screens/containers/containerwindow.h"
#include "screens/screenstate.h"
#include "world/neighbours/screens.h"

namespace {

constexpr int16_t kContainerClass = 21;

}  // namespace

void ContainerTest::SetUp() {
    DemoGameTest::SetUp();
    // The group may be open already; the flag makes TearDown close only what was opened here.
    if (!imageRes) {
        imageRes = resFile->openGroup(MAKE_ID('I', 'M', 'A', 'G'), "image resources");
        openedImages_ = true;
    }
    initContainerResources();
    resetContainerViewState();
}

void ContainerTest::TearDown() {
    mouseInfo.replaceObject();
    // Nodes and their windows go before the images they use.
    cleanupContainerNodes();
    cleanupContainerResources();
    if (openedImages_) {
        resFile->closeGroup(imageRes);
        imageRes = nullptr;
    }
    DemoGameTest::TearDown();
}

GameObject* ContainerTest::chest() {
    // Objects without a prototype are passed over.
    for (ObjectID id = 0; isObject(id); id++)
        if (object(id)->proto() && object(id)->proto()->classNumber == kContainerClass)
            return object(id);
    return nullptr;
}

GameObject* ContainerTest::contentOfClass(ObjectID holder, int16_t classNumber) {
    return object(holder)->findContentByClass(classNumber);
}

void ContainerTest::standBeside(GameObject* thing, int16_t du, int16_t dv) {
    const TilePoint at = thing->getWorldCoords();
    object(kTamrel)->move(
        {{int16_t(at.u + du), int16_t(at.v + dv), at.z}, thing->world()->thisID()});
}

ContainerNode* ContainerTest::openChest() {
    // 16 units is within the reach of 32, so the update does not close the chest again.
    standBesideChest(16, 0);
    chest()->proto()->open(chest()->thisID(), kTamrel);
    updateContainerNodes();
    return globalContainerList.findByType(chest()->thisID(), ContainerNode::physicalType);
}

#include "screens/containers/panelviews.h"

#include <array>
#include <new>

#include "actors/neighbours/screens.h"
#include "core/errors/errors.h"
#include "core/resources/imagcach.h"
#include "core/resources/resgroup.h"
#include "core/resources/resources.h"
#include "screens/containers/containernode.h"
#include "screens/containers/containerview.h"
#include "world/neighbours/screens.h"

ReadyContainerView* readyViews[playerActors] = {};
ReadyContainerView* indivCviewTop = nullptr;
ReadyContainerView* indivCviewBot = nullptr;

namespace {

gPanelList* trioList = nullptr;
gPanelList* individualList = nullptr;
ContainerNode* readyNodes[playerActors] = {};
ContainerNode* individualNode = nullptr;
// The cells' backgrounds: three for the columns, the fourth under an item
// in use.
constexpr int16_t kPanelImageCount = 4;
constexpr int kFirstPanelImage = 28;
std::array<void*, kPanelImageCount> panelImages = {};

// A brother's block starts 150 pixels below the previous one's; a ready
// view holds one row of three cells.
constexpr int16_t kViewX = 476;
constexpr int16_t kBlockY[playerActors] = {105, 255, 405};
constexpr int16_t kReadyCols = 3;
constexpr int16_t kReadyTotalRows = 3;

Rect16 viewRect(int16_t y, int16_t rows) {
    return {kViewX, int16_t(y + 8), int16_t(48 * kReadyCols - 7), int16_t(46 * rows + 18)};
}

ReadyContainerView* makeView(gPanelList& list, const Rect16& rect, ContainerNode& node,
                             int16_t rows) {
    return required(new (std::nothrow) ReadyContainerView(
        list, rect, node, panelImages.data(), kPanelImageCount, rows, kReadyCols, kReadyTotalRows));
}

void redraw(ReadyContainerView* view) {
    if (view && view->isEnabled())
        view->invalidate();
}

}  // namespace

void setReadyViewLists(gPanelList* trio, gPanelList* individual) {
    trioList = trio;
    individualList = individual;
}

void initObjectImages() {
    cleanupObjectImages();
    individualNode = createReadyContainerNode(0);
    for (int16_t i = 0; i < playerActors; i++)
        readyNodes[i] = createReadyContainerNode(i);
    if (!trioList || !individualList)
        return;
    // A new game's actors are set up before the play screen opens its
    // image group, so the views open it for their own pictures.
    {
        const ResourceGroup images(*resFile, MAKE_ID('I', 'M', 'A', 'G'), "image resources");
        for (int i = 0; i < kPanelImageCount; i++)
            panelImages[size_t(i)] = imageCache.acquire(
                images.get(), MAKE_ID('B', 'T', 'N', char(kFirstPanelImage + i)));
    }
    for (int16_t i = 0; i < playerActors; i++)
        readyViews[i] = makeView(*trioList, viewRect(kBlockY[i], 1), *readyNodes[i], 1);
    indivCviewTop = makeView(*individualList, viewRect(kBlockY[0], 1), *individualNode, 1);
    indivCviewBot = makeView(*individualList, viewRect(162, 2), *individualNode, 2);
    indivCviewBot->setFirstSlot(1);
}

void cleanupObjectImages() {
    for (ReadyContainerView*& view : readyViews) {
        delete view;
        view = nullptr;
    }
    delete indivCviewTop;
    delete indivCviewBot;
    indivCviewTop = indivCviewBot = nullptr;
    for (void*& image : panelImages) {
        imageCache.release(image);
        image = nullptr;
    }
    for (ContainerNode*& node : readyNodes) {
        delete node;
        node = nullptr;
    }
    delete individualNode;
    individualNode = nullptr;
}

void updateReadyViews(uint8_t brother) {
    if (brother < playerActors)
        redraw(readyViews[brother]);
    redraw(indivCviewTop);
    redraw(indivCviewBot);
}

// The individual view's node stands for the centre brother; the windows of
// the others' possessions close and the new centre's open again.
void followCenterBrother(int16_t index) {
    if (individualNode)
        individualNode->setOwner(index);
    globalContainerList.setCenter(index);
}

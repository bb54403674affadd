// The views' grid: construction, cells and slots, counting and drawing.
#include "screens/containers/containerview.h"

#include <cstdio>

#include "core/panels/windows/winmgr.h"
#include "core/services/screens.h"
#include "objects/prototypes/protos.h"
#include "objects/searches/iterators.h"
#include "screens/containers/containerlayout.h"
#include "screens/containers/containernode.h"
#include "world/sprites/sprite.h"
#include "world/sprites/spritesets.h"

ContainerViewState viewState;
void* countBoxImage = nullptr;

namespace {

// The counts' pens and look.
constexpr uint8_t kCountPen = 11;
constexpr uint8_t kCountOutlinePen = 24;
constexpr uint16_t kCountStyle = 0x20;
// The container view mode of the prototypes' sprites.
constexpr int16_t kContainerSpriteView = 1;
// Mental containers (intangible containers) never show in a ready view.
constexpr uint16_t kMindContainer = isIntangible | isContainer;

// The text is drawn at x and y as given; centring it is the caller's work.
void drawCount(gDrawPort& port, int16_t x, int16_t y, const char* text, int16_t length) {
    const PenGuard pens(port);
    port.setFont(defaultFont);
    port.setColor(kCountPen);
    port.setOutlineColor(kCountOutlinePen);
    port.setMode(0);
    port.setStyle(kCountStyle);
    port.drawChars(text, length, x, y);
    port.setStyle(0);
}

void drawSpriteInCell(gDrawPort& port, GameObject* obj, int16_t x, int16_t y) {
    ProtoObj* proto = obj->proto();
    Sprite sprite{};
    // An object without a sprite leaves its cell empty, though drawObjects still writes its count.
    if (!orientedSprite(proto->getOrientedSprite(obj, kContainerSpriteView, -1), sprite))
        return;
    uint8_t colors[256];
    proto->getColorTable(colors);
    // Half the spare room goes on each side and the sprite's own offset is taken out. A sprite 20
    // wide with offset -3 is anchored at x + 6 + 3; one 40 wide sticks out 4 pixels on both sides.
    const Point16 anchor = {int16_t(x + (kCellSize - sprite.size.x) / 2 - sprite.offset.x),
                            int16_t(y + (kCellSize - sprite.size.y) / 2 - sprite.offset.y)};
    drawColorMappedSprite(port, anchor, sprite, colors);
}

}  // namespace

void resetContainerViewState() {
    viewState = ContainerViewState{};
}

ContainerView::ContainerView(gPanelList& list, const Rect16& viewExtent, ContainerNode& owner,
                             const ContainerAppearance& layout, AppFunc callback)
    : gControl(list, viewExtent, nullptr, 0, callback),
      node(owner),
      iconOrigin(layout.iconOrigin),
      iconSpacing(layout.iconSpacing),
      visibleRows(layout.rows),
      visibleCols(layout.cols),
      totalRows(layout.totalRows),
      containerObject(owner.getObject()) {
    setMousePoll(true);
}

Point16 ContainerView::pitch() const {
    return {int16_t(iconSpacing.x + kCellSize), int16_t(iconSpacing.y + kCellSize)};
}

bool ContainerView::isVisible(GameObject* obj) {
    // Counting, slot lookup and drawing all ask this, so an override changes the three together.
    return !(obj->containmentSet() & isEnchantment);
}

void ContainerView::setContainer(GameObject* container) {
    containerObject = container;
    // The totals belong to the old container until they are counted again; the scroll position is
    // left as it was.
    totalObjects();
}

void ContainerView::totalObjects() {
    totalMass = totalBulk = numObjects = 0;
    // This walk goes into nested containers too, unlike the ContainerIterator used for lookup and
    // drawing, which sees only the direct contents.
    RecursiveContainerIterator iter(containerObject);
    GameObject* obj;
    for (ObjectID id = iter.first(&obj); id != Nothing; id = iter.next(&obj)) {
        if (!isVisible(obj))
            continue;
        const int16_t count = itemCount(obj);
        ProtoObj* proto = obj->proto();
        // A stack is one object but weighs as many: with an itemCount of 5 and a prototype mass of
        // 2 it adds 1 to numObjects and 10 to totalMass.
        numObjects++;
        totalMass = int16_t(totalMass + count * proto->mass);
        totalBulk = int16_t(totalBulk + count * proto->bulk);
    }
}

TilePoint ContainerView::pickObjectSlot(Point16 point) const {
    const Point16 step = pitch();
    // Adding half the spacing puts the border between two cells in the middle of the gap. With
    // origin 10, spacing 14 and pitch 46, x = 48 gives 45 / 46 = 0 and x = 49 gives 46 / 46 = 1.
    const int32_t col = (point.x + iconSpacing.x / 2 - iconOrigin.x) / step.x;
    const int32_t row = (point.y + iconSpacing.y / 2 - iconOrigin.y) / step.y;
    // The row is clamped to the visible grid first and scrolled afterwards, so the result is a row
    // of the container and not of the screen. Points before the first cell fall into row or column
    // 0.
    return {int16_t(LimitValue(0, row, visibleRows - 1) + scrollPosition),
            int16_t(LimitValue(0, col, visibleCols - 1)), 1};
}

GameObject* ContainerView::getObject(const TilePoint& slot) {
    ContainerIterator iter(containerObject);
    GameObject* obj;
    // In a container u is the row, v the column, and a z of 0 means that the object occupies no
    // cell, so it can never be picked.
    for (ObjectID id = iter.first(&obj); id != Nothing; id = iter.next(&obj))
        if (obj->location.z != 0 && obj->location.u == slot.u && obj->location.v == slot.v &&
            isVisible(obj))
            return obj;
    return nullptr;
}

void ContainerView::drawObjects(gDrawPort& port, Point16 origin, bool skipMinds, bool inUseBacks,
                                const void* useBack) {
    const Point16 step = pitch();
    ContainerIterator iter(containerObject);
    GameObject* obj;
    for (ObjectID id = iter.first(&obj); id != Nothing; id = iter.next(&obj)) {
        const TilePoint at = obj->location;
        // With a scroll position of 2 and 3 visible rows, only rows 2 to 4 pass, and row 4 is
        // drawn as the third on screen.
        if (at.z == 0 || at.u < scrollPosition || at.u >= scrollPosition + visibleRows ||
            at.v < 0 || at.v >= visibleCols || !isVisible(obj))
            continue;
        // Both bits must be set: an ordinary bag is a container but not intangible, and is still
        // drawn.
        if (skipMinds && (obj->containmentSet() & kMindContainer) == kMindContainer)
            continue;
        const int16_t row = int16_t(at.u - scrollPosition);
        const auto x = int16_t(origin.x + at.v * step.x);
        const auto y = int16_t(origin.y + row * step.y);
        // Drawn before the sprite so that the object lies on top; the picture starts 4 pixels
        // outside the cell.
        if (inUseBacks && obj->proto()->isInUse(id))
            drawCompressedImage(port, {int16_t(x - 4), int16_t(y - 4)}, useBack);
        drawSpriteInCell(port, obj, x, y);

        char text[16];
        if (obj == viewState.countObject) {
            const auto bx = int16_t(x + 11), by = int16_t(y + 3);
            if (countBoxImage)
                drawCompressedImage(port, {bx, by}, countBoxImage);
            const int length = std::snprintf(text, sizeof text, " %d ", viewState.selectedCount);
            // Each further digit moves the text 3 pixels left to keep it centred in the box: " 5 "
            // has length 3 and starts at bx - 1, " 12 " has length 4 and starts at bx - 4.
            drawCount(port, int16_t(bx - (3 * (length - 3) + 1)), int16_t(by + 7), text,
                      int16_t(length));
            // Measured from the view's top and not from the port, so iconOrigin is used instead of
            // origin. With iconOrigin.y 10, row 1, pitch 45 and offset -24 it becomes 31.
            viewState.countOrigin = int16_t(iconOrigin.y + row * step.y + countOriginOffset);
        } else {
            // Mergeable objects keep their number in massCount, the others in the slot's z. A
            // single object gets no number.
            const int16_t count = isMergeableObject(obj) ? obj->massCount : at.z;
            if (count > 1) {
                const int length = std::snprintf(text, sizeof text, "%d", count);
                drawCount(port, int16_t(x - 1), int16_t(y + 22), text, int16_t(length));
            }
        }
    }
}

void ContainerView::drawClipped(gDrawPort& port, Point16 offset, const Rect16& clip) {
    if (!Rect16::overlaps(extent, clip))
        return;
    // The offset turns the extent into port coordinates, and iconOrigin leads from there to the
    // first cell.
    drawObjects(
        port,
        {int16_t(extent.x - offset.x + iconOrigin.x), int16_t(extent.y - offset.y + iconOrigin.y)},
        false, false, nullptr);
}

ReadyContainerView::ReadyContainerView(gPanelList& list, const Rect16& viewExtent,
                                       ContainerNode& owner, void** images, int16_t imageCount,
                                       int16_t rows, int16_t cols, int16_t total, AppFunc callback)
    : ContainerView(list, viewExtent, owner, containerLayouts[0], callback),
      backImages(images),
      numIm(images ? imageCount : 0) {
    // The layout supplies only the icon origin and spacing here; the grid size comes from the
    // caller and replaces what the base constructor copied.
    visibleRows = rows;
    visibleCols = cols;
    totalRows = total;
    countOriginOffset = 16;
}

void ReadyContainerView::setFirstSlot(int16_t n) {
    if (n > 0)
        scrollPosition = n;
}

void ReadyContainerView::drawClipped(gDrawPort& port, Point16 offset, const Rect16& clip) {
    if (!Rect16::overlaps(extent, clip))
        return;
    const Point16 at = {int16_t(extent.x - offset.x), int16_t(extent.y - offset.y)};
    const Point16 step = pitch();
    if (numIm > 0) {
        for (int16_t i = 0; i < visibleRows; i++)
            for (int16_t j = 0; j < visibleCols; j++) {
                const Point16 cell = {int16_t(at.x + 10 + j * step.x),
                                      int16_t(at.y + 2 + i * step.y)};
                // The images repeat along a row: with 3 images, columns 0 to 4 take 0, 1, 2, 0, 1.
                if (isGhosted())
                    drawCompressedImageGhosted(port, cell, backImages[j % numIm]);
                else
                    drawCompressedImage(port, cell, backImages[j % numIm]);
            }
    } else {
        const PenGuard pens(port);
        port.setColor(14);
        port.fillRect(
            {int16_t(at.x + iconOrigin.x), int16_t(at.y + iconOrigin.y), kCellSize, kCellSize});
    }
    // A ghosted view shows its backgrounds but none of the objects.
    if (isGhosted())
        return;
    // The picture behind objects in use is the fourth image, so a shorter set goes without it.
    const bool backs = numIm > 3;
    drawObjects(port, {int16_t(at.x + iconOrigin.x), int16_t(at.y + iconOrigin.y)}, true, backs,
                backs ? backImages[3] : nullptr);
}

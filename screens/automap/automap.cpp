#include "screens/automap/automap.h"

#include <new>

#include "core/errors/errors.h"
#include "core/graphics/screenport.h"
#include "core/panels/controls/compbutton.h"
#include "core/panels/gpointer.h"
#include "core/panels/windows/dialog.h"
#include "core/platform/keycodes.h"
#include "core/resources/resgroup.h"
#include "core/resources/resources.h"
#include "core/services/display.h"
#include "objects/grabinfo.h"
#include "objects/neighbours/actors.h"
#include "screens/automap/automapdraw.h"
#include "screens/dialogs/gamedialog.h"
#include "world/map/tile.h"

namespace {

constexpr Rect16 kWindowRect = {52, 54, kAutoMapWidth, kAutoMapHeight};
constexpr Rect16 kCloseRect = {-1, 276, 42, 41};
constexpr Rect16 kScrollPadRect = {493, 275, 42, 42};
constexpr int16_t kScrollStep = 2;
// The view opens with the centre actor's metatile this far from its corner.
constexpr int16_t kCentreOffset = 31;

constexpr RES_ID kAutoMapGroup = MAKE_ID('A', 'M', 'A', 'P');

// The frame: three images across the window, in screen coordinates.
WindowDecoration frameDecorations[] = {
    {{52, 54, 544, 108}, nullptr, 0},
    {{52, 162, 544, 108}, nullptr, 1},
    {{52, 270, 544, 108}, nullptr, 2},
};

class AutoMapWindow : public DialogWindow {
public:
    // The buttons' images come from the automap's group.
    AutoMapWindow(ResourceContext* group, int16_t map, const uint8_t* summaries,
                  int32_t summaryBytes);

    gPanel* keyTest(int16_t key) override;
    bool keyStroke(PanelInput& input) override;
    void pointerMove(PanelInput& input) override;
    bool pointerHit(PanelInput& input) override;
    void drawClipped(gDrawPort& port, Point16 offset, const Rect16& clip) override;

    // Ends the modal loop with a result.
    void end(int16_t result);
    // Moves the view by metatiles and draws it anew.
    void scroll(int16_t du, int16_t dv);

    TilePoint actorLocation = {0, 0, 0};
    TilePoint actorMetaCoords = {0, 0, 0};
    TilePoint viewOrigin = {0, 0, 0};
    MetaRange area = {};
    gDrawPort mapPort;

private:
    // Limits the view origin and answers the metatiles shown.
    MetaRange shownRange();

    int16_t mapNum;
    const uint8_t* summaryData;
    int32_t summarySize;
};

AutoMapWindow* windowOf(const gEvent& event) {
    return static_cast<AutoMapWindow*>(event.window);
}

void closeCommand(gEvent& event) {
    if (event.eventType == eventNewValue && event.value != 0)
        windowOf(event)->end(int16_t(event.panel->id));
}

// The pad's quarters, in the order they are tested.
void scrollPadCommand(gEvent& event) {
    if (event.eventType != eventNewValue || event.value == 0)
        return;
    struct Quarter {
        Rect16 rect;
        int16_t du, dv;
    };
    static constexpr Quarter kQuarters[] = {
        {{21, 0, 21, 21}, kScrollStep, 0},
        {{0, 21, 21, 21}, -kScrollStep, 0},
        {{0, 0, 21, 21}, 0, kScrollStep},
        {{21, 21, 21, 21}, 0, -kScrollStep},
    };
    for (const Quarter& quarter : kQuarters) {
        if (quarter.rect.contains(event.mouse)) {
            windowOf(event)->scroll(quarter.du, quarter.dv);
            return;
        }
    }
    windowOf(event)->scroll(0, 0);
}

AutoMapWindow::AutoMapWindow(ResourceContext* group, int16_t map, const uint8_t* summaries,
                             int32_t summaryBytes)
    : DialogWindow(kWindowRect, 0, nullptr),
      mapNum(map),
      summaryData(summaries),
      summarySize(summaryBytes) {
    // Without its buffer the window shows nothing, but closes as ever.
    if (mapPort.allocMap(kAutoMapWidth, kAutoMapHeight) == 0) {
        if (GameObject* actor = getCenterActor())
            actorLocation = actor->getLocation();
    }
    required(new (std::nothrow) gCompButton(*this, kCloseRect, group, 0, 0, closeCommand));
    required(new (std::nothrow) gCompButton(*this, kScrollPadRect, group, 2, 0, scrollPadCommand));
}

gPanel* AutoMapWindow::keyTest(int16_t key) {
    switch (uint16_t(key)) {
        case kEscape:
        case kHome:
        case kPageUp:
        case kEnd:
        case kPageDown:
            return this;
        default:
            return nullptr;
    }
}

bool AutoMapWindow::keyStroke(PanelInput& input) {
    switch (input.key) {
        case kEscape:
            end(0);
            return true;
        case kHome:
            scroll(0, kScrollStep);
            return true;
        case kPageUp:
            scroll(kScrollStep, 0);
            return true;
        case kEnd:
            scroll(-kScrollStep, 0);
            return true;
        case kPageDown:
            scroll(0, -kScrollStep);
            return true;
        default:
            return false;
    }
}

void AutoMapWindow::pointerMove(PanelInput& input) {
    const Point16 at = input.windowPos;
    if (!Rect16{0, 0, extent.width, extent.height}.contains(at))
        return;
    const MetaRange visible = shownRange();
    const char* name = mapMarkerAt(visible, mapNum, viewOrigin, at);
    mouseInfo.setText(name[0] ? name : nullptr);
}

// The modal window receives every click: one outside it closes it.
bool AutoMapWindow::pointerHit(PanelInput& input) {
    if (!Rect16{0, 0, extent.width, extent.height}.contains(input.windowPos)) {
        end(int16_t(id));
        return false;
    }
    return DialogWindow::pointerHit(input);
}

// The place name goes with the window, as when the pointer leaves its
// marker: the play screen under it never hears of the name and would keep
// it on the pointer.
void AutoMapWindow::end(int16_t result) {
    mouseInfo.setText(nullptr);
    endDialog(*this, result);
}

void AutoMapWindow::scroll(int16_t du, int16_t dv) {
    viewOrigin.u = int16_t(viewOrigin.u + du);
    viewOrigin.v = int16_t(viewOrigin.v + dv);
    draw();
}

MetaRange AutoMapWindow::shownRange() {
    return visibleRange(viewOrigin, area, mapList[mapNum].mapSize);
}

// The picture is composed in the window's own buffer and copied in one
// piece while the pointer is hidden, leaving what lies under the buffer's
// colour 0 as it is.
void AutoMapWindow::drawClipped(gDrawPort& port, Point16 offset, const Rect16& clip) {
    if (!displayEnabled() || !Rect16::overlaps(extent, clip) || !mapPort.map)
        return;
    pointer.hide();
    mapPort.setColor(0);
    mapPort.clear();
    drawDecorations(mapPort, {extent.x, extent.y}, &clip);
    gWindow::drawClipped(mapPort, {extent.x, extent.y}, extent);

    const MapInfo& map = mapList[mapNum];
    const MetaRange visible = shownRange();
    drawMosaic(mapPort, map.mapCells(), map.mapSize, visible, viewOrigin, summaryData, summarySize);
    drawMapMarkers(visible, mapNum, viewOrigin, mapPort);
    if (visible.contains(actorMetaCoords.u, actorMetaCoords.v)) {
        const Point16 at = autoMapPoint(actorLocation, viewOrigin);
        drawAutoMapCross(mapPort, at.x, at.y);
    }

    {
        const PenGuard pens(port);
        port.setMode(kDrawTransparent);
        port.bltPixels(*mapPort.map, 0, 0, int16_t(extent.x - offset.x),
                       int16_t(extent.y - offset.y), kAutoMapWidth, kAutoMapHeight);
    }
    pointer.show();
}

// The area list of a map: the first record that holds the actor's metatile.
// A missing group is fatal in the opening of the group.
MetaRange readArea(int16_t mapNum, TilePoint actorMeta) {
    const ResourceGroup areaRes(*dataResFile, kAutoMapGroup, "AreaList");
    const RES_ID zone = numberedId(MAKE_ID('Z', 'O', 'N', 0), uint8_t(mapNum));
    const int32_t size = areaRes->size(zone);
    VERIFY_TEXT(size > 0, "trRes != NULL");
    auto* list = static_cast<uint8_t*>(readResourcePtr(areaRes.get(), zone, "automap area list"));
    const MetaRange area = areaAround(list, size, actorMeta, mapList[mapNum].mapSize);
    RMemFreePtr(list);
    return area;
}

// What one opening holds, released in the reverse order of its making
// however the opening ends.
struct Opening {
    ResourceGroup group;
    uint8_t* summaries = nullptr;
    AutoMapWindow* window = nullptr;

    ~Opening() {
        delete window;
        RMemFreePtr(summaries);
    }
};

}  // namespace

int16_t openAutoMap() {
    const int16_t mapNum = currentWorldMap();
    if (mapNum < 0)
        return 0;
    DialogResult run;
    updateMapMarkers(mapNum);

    Opening opening;
    opening.group.open(*resFile, kAutoMapGroup, "Automap Resources");
    const RES_ID summaryId = numberedId(MAKE_ID('S', 'U', 'M', 0), uint8_t(mapNum));
    const int32_t summaryBytes = opening.group->size(summaryId);
    required(summaryBytes > 0);
    opening.summaries = static_cast<uint8_t*>(
        readResourcePtr(opening.group.get(), summaryId, "automap summary data"));

    opening.window = required(new (std::nothrow) AutoMapWindow(opening.group.get(), mapNum,
                                                               opening.summaries, summaryBytes));
    AutoMapWindow& window = *opening.window;
    window.requestDecorations(frameDecorations, 3, opening.group.get(), "MAP");
    window.actorMetaCoords = {int16_t(window.actorLocation.u >> kMetaTileShift),
                              int16_t(window.actorLocation.v >> kMetaTileShift), 0};
    window.area = readArea(mapNum, window.actorMetaCoords);
    window.viewOrigin = {int16_t(window.actorMetaCoords.u - kCentreOffset),
                         int16_t(window.actorMetaCoords.v - kCentreOffset), 0};

    return runDialog(window, run);
}

/*
 * Sorts out the pointer moves worth describing and clears the label on leaving.
 */
#include "screens/panel/panelhover.h"

#include "core/panels/gevent.h"
#include "objects/grabinfo.h"

bool hoverShows(const gEvent& event) {
    if (event.eventType != eventMove)
        return false;
    if (pointerLeft(event)) {
        mouseInfo.setText(nullptr);
        return false;
    }
    return true;
}

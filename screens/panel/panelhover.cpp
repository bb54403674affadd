#include "screens/panel/panelhover.h"

#include "core/panels/gevent.h"
#include "objects/grabinfo.h"

bool hoverShows(const gEvent& event) {
    if (event.eventType != eventMove)
        return false;
    if (event.value == moveLeave) {
        mouseInfo.setText(nullptr);
        return false;
    }
    return true;
}

// Stand-in for the pointer image composed with the object held on the
// pointer, until that module lands: the base image goes to the pointer as it
// is, and nothing is ever held on the pointer.
#include "core/panels/gpointer.h"
#include "core/panels/mouseptr.h"

namespace {
bool imageSet = false;
}  // namespace

void setMouseImage(const gPixelBuffer& image, int16_t offsetX, int16_t offsetY) {
    pointer.setImage(image, offsetX, offsetY);
    imageSet = true;
}

void cleanupMouseImage() {
    imageSet = false;
}

bool mouseImageSet() {
    return imageSet;
}

GrabInfo mouseInfo;

void GrabInfo::replaceObject() {}
void GrabInfo::clearGauge() {}
void GrabInfo::setText(const char*) {}
int16_t GrabInfo::setIntent(int16_t intent) {
    return intent;
}

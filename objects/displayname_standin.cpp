// Stand-in for the displayed names until the name, stack and pile operations
// land: the object's own name, whatever the count.
#include <cstdio>

#include "objects/objects.h"

void GameObject::getDisplayName(char* buffer, int8_t size, int16_t) const {
    if (size > 0)
        std::snprintf(buffer, size_t(size), "%s", objName());
}

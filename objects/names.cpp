#include "objects/names.h"

#include <cstring>

#include "core/lebytes.h"
#include "objects/objects.h"
#include "objects/protos.h"

RMemHandle nameList = nullptr;
uint32_t nameListSize = 0;
int16_t nameCount = 0;

const char* nameText(uint16_t index) {
    static const char kBad[] = "Bad Name Index";
    if (!nameList || index >= static_cast<uint16_t>(nameCount))
        return kBad;
    // The count is a quarter of the size, more than the table can hold, so
    // both the slot and the text it points to are checked against the list.
    const auto* bytes = static_cast<const uint8_t*>(*nameList);
    uint32_t slot = 2u * index;
    if (slot + 2 > nameListSize)
        return kBad;
    uint32_t offset = getLE16(bytes + slot);
    if (offset >= nameListSize || !std::memchr(bytes + offset, 0, nameListSize - offset))
        return kBad;
    return reinterpret_cast<const char*>(bytes + offset);
}

const char* GameObject::objName() const {
    if (nameIndex != 0)
        return nameText(nameIndex);
    ProtoObj* p = proto();
    return nameText(p ? p->nameIndex : 0xFFFF);
}

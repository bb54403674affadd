#include "magic/enchant.h"

#include "core/errors/errors.h"
#include "objects/prototypes/protos.h"

ObjectID makeEnchantment(ObjectID holder, uint16_t word, int32_t duration) {
    VERIFY(enchantmentProto >= 0);
    VERIFY(enchantmentProto < objectProtoCount);
    GameObject* ench = GameObject::newObject();
    if (!ench)
        return Nothing;
    ench->script = 0;
    ench->objectFlags &= 0xFF00;
    ench->hitPoints = uint8_t(duration);
    ench->massCount = int16_t(word);
    ench->setProtoNum(enchantmentProto);
    TilePoint place;
    if (GameObject::placeInContainer(holder, ench, place, false, nullptr))
        ench->move({place, holder});
    GameObject::objectAddress(holder)->evalEnchantments();
    ProtoObj* enchProto = objectProto(enchantmentProto);
    VERIFY_TEXT(enchProto->containmentSet() & isEnchantment,
                "enchProto->containmentSet() & ProtoObj::isEnchantment");
    VERIFY_TEXT((GameObject::protoAddress(ench->thisID()))->containmentSet() & isEnchantment,
                "(ench->protoAddress(ench->thisID()))->containmentSet() & ProtoObj::isEnchantment");
    return ench->thisID();
}

// The object built-ins that add, remove and find the receiver's
// enchantments by their type and index.
#include "magic/effects.h"
#include "magic/enchant.h"
#include "script/builtinargs.h"
#include "script/builtins/objectbuiltins.h"

namespace {

// The word of a0's type and a1's index, with the amount given.
uint16_t enchantmentWord(const int16_t* args, int16_t amount) {
    return makeEnchantmentWord(args[0], args[1], amount);
}

}  // namespace

int16_t scriptObjAddEnchantment(int16_t* args) {
    const uint16_t word = enchantmentWord(args, args[2]);
    return int16_t(makeEnchantment(builtinSelf()->thisID(), word, args[3]));
}

int16_t scriptObjRemoveEnchantment(int16_t* args) {
    return removeEnchantment(builtinSelf()->thisID(), enchantmentWord(args, 0)) ? 1 : 0;
}

int16_t scriptObjFindEnchantment(int16_t* args) {
    return int16_t(findEnchantment(builtinSelf()->thisID(), enchantmentWord(args, 0)));
}

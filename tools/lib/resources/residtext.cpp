/*
 * Converts a resource identifier to and from its four-character text. Both directions take the
 * lowest byte as the first character, so 0x454C4954 is "TILE".
 */
#include "tools/lib/resources/residtext.h"

#include <cstdio>

std::string formatResId(RES_ID id) {
    std::string text;
    for (int i = 0; i < 4; ++i) {
        const auto c = static_cast<unsigned char>(id >> (8 * i));
        if (c == '\\') {
            text += "\\\\";
        } else if (c > ' ' && c < 0x7F) {
            text += static_cast<char>(c);
        } else {
            // Room for the backslash, the x, two digits and the closing zero.
            char escape[5];
            std::snprintf(escape, sizeof escape, "\\x%02X", c);
            text += escape;
        }
    }
    return text;
}

namespace {

int hexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

}  // namespace

std::optional<RES_ID> parseResId(std::string_view text) {
    RES_ID id = 0;
    int count = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        // The unsigned cast keeps a byte above 0x7F from being sign-extended over the other
        // characters when it is or-ed into the identifier.
        unsigned value = static_cast<unsigned char>(text[i]);
        if (text[i] == '\\') {
            if (i + 1 < text.size() && text[i + 1] == '\\') {
                ++i;
            } else if (i + 3 < text.size() && text[i + 1] == 'x' && hexDigit(text[i + 2]) >= 0 &&
                       hexDigit(text[i + 3]) >= 0) {
                value = static_cast<unsigned>(hexDigit(text[i + 2]) * 16 + hexDigit(text[i + 3]));
                i += 3;
            } else {
                return std::nullopt;
            }
        }
        // Refusing a fifth character here also keeps the shift below at 24 bits or less.
        if (count == 4)
            return std::nullopt;
        id |= static_cast<RES_ID>(value) << (8 * count++);
    }
    if (count != 4)
        return std::nullopt;
    return id;
}

// The lead bytes of a double-byte code page (Shift JIS), for the tests of
// the disc helpers' path walks: in it, 0x95 0x5C is one character whose
// second byte has a backslash's value.
#pragma once

inline bool shiftJisLeadByte(unsigned char c) {
    return (c >= 0x81 && c <= 0x9f) || (c >= 0xe0 && c <= 0xfc);
}

// The texts that built-ins format from a script string and their arguments.
#pragma once

#include <cstddef>
#include <cstdint>

// Expands script string `strNum` of the calling thread into `buffer` of `size`
// bytes: %d a signed number, %x lower-case hexadecimal of the word taken as
// 32 bits, %s another script string, %n an object's name; % and any other
// character is that character. Each conversion takes the next of the
// `paramCount` words of `params`; one past them takes 0. The text always
// ends within the buffer; the answer is its length plus one.
int16_t formatScriptString(char* buffer, size_t size, int16_t strNum, const int16_t* params,
                           int paramCount);

// The same with the parameters that follow argument `first` of the call
// being made.
int16_t formatBuiltinText(char* buffer, size_t size, int16_t* args, int first);

// Looking up a function in shared libraries loaded at run time: the video
// library and the synthesiser are opened only when first needed, so that a
// game that never plays them never pays for loading them.
#pragma once

#include <dlfcn.h>

#include <initializer_list>

// Sets `function` to the first of `handles` that defines `name`; false, with
// `function` left null, when none does.
template <typename Function>
bool findSymbol(std::initializer_list<void*> handles, const char* name, Function& function) {
    function = nullptr;
    for (void* handle : handles) {
        if (void* address = dlsym(handle, name)) {
            function = reinterpret_cast<Function>(address);
            return true;
        }
    }
    return false;
}

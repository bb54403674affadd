// What the core's start-up uses of the script engine. Provided by script/.
#pragma once

#include <cstdint>

int32_t initScripts();
void termScripts();

// Stand-in for the script engine's start-up until it lands.
#include "core/services/script.h"

int32_t initScripts() {
    return 1;
}
void termScripts() {}

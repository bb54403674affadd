// The global built-in of the automap.
#include "screens/automap/automap.h"
#include "script/builtins/globalbuiltins.h"

// The automap's result means nothing to a script.
int16_t scriptOpenAutomap(int16_t*) {
    openAutoMap();
    return 0;
}

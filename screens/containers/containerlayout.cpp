/*
 * Holds the look of the container windows as one table, a row for each kind: window and part
 * rectangles, image ids and the object grid. Rows are picked by a node's type, as when a loaded
 * game fits its windows to the screen, so their order must follow the type numbers. The table is
 * not constant because the ready row is filled in while the program runs.
 */
#include "screens/containers/containerlayout.h"

namespace {

// Packs three letters and a number into a resource id, so that the rows can name their images in
// pairs.
constexpr RES_ID image(char a, char b, char c, int n) {
    return MAKE_ID(a, b, c, n);
}

}  // namespace

// The ready layout's rectangles and grid come from the control panel.
ContainerAppearance containerLayouts[5] = {
    // ready
    {{0, 0, 0, 0},
     {0, 0, 0, 0},
     {0, 0, 0, 0},
     {0, 0, 0, 0},
     {0, 0, 0, 0},
     {0, 0, 0, 0},
     {0, 0},
     {0, 0},
     {15, 7},
     {14, 14},
     1,
     3,
     3},
    // body
    {{260, 60, 206, 250},
     {2, 87, 184, 131},
     {16, 24, 44, 42},
     {138, 24, 44, 42},
     {0, 0, 0, 0},
     {0, 0, 0, 0},
     {image('D', 'C', 'L', 0), image('D', 'C', 'L', 1)},
     {image('D', 'S', 'L', 0), image('D', 'S', 'L', 1)},
     {27, -4},
     {22, 22},
     0,
     0,
     0},
    // mental
    {{478, 114, 158, 215},
     {2, 64, 156, 149},
     {2, 19, 44, 44},
     {103, 18, 44, 44},
     {0, 0, 0, 0},
     {0, 0, 0, 0},
     {image('C', 'L', 'S', 0), image('C', 'L', 'S', 1)},
     {image('S', 'E', 'L', 0), image('S', 'E', 'L', 1)},
     {3, 0},
     {4, 4},
     4,
     4,
     20},
    // physical
    {{250, 60, 268, 320},
     {21, 87, 266, 217},
     {21, 37, 44, 42},
     {65, 37, 44, 42},
     {131, 50, 36, 36},
     {152, 37, 0, 0},
     {image('P', 'C', 'L', 0), image('P', 'C', 'L', 1)},
     {image('P', 'S', 'L', 0), image('P', 'S', 'L', 1)},
     {13, 8},
     {22, 22},
     0,
     0,
     0},
    // enchantment
    {{262, 92, 116, 202},
     {2, 87, 114, 115},
     {7, 50, 44, 43},
     {57, 50, 44, 43},
     {38, 7, 32, 32},
     {0, 0, 0, 0},
     {image('A', 'A', 'A', 0), image('A', 'A', 'A', 0)},
     {image('A', 'A', 'A', 0), image('A', 'A', 'A', 0)},
     {12, 98},
     {16, 13},
     2,
     2,
     2},
};

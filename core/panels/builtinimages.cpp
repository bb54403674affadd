/*
 * Turns drawings written as string literals into arrays of 8-bit colour indices while the program
 * is compiled, and publishes each one as a gPixelBuffer. A drawing passes through paint(), which
 * checks its length, looks up each mark among the image's inks and fills a Pixels array of the
 * same shape. The arrays are private to the file and exist for the whole run, and the buffers at
 * the end pair them with their sizes. To add an image, draw it, add its buffer here and declare
 * that buffer in the header.
 */
#include "core/panels/builtinimages.h"

#include <cstddef>
#include <cstdint>
#include <initializer_list>

namespace {

// Each image is drawn below as rows of marks: '.' is index 0 and the
// image's inks give the others; an unknown mark stops the build.
struct Ink {
    // Should two inks of one image share a mark, the later would win, because paint() does not
    // stop at the first match.
    char mark;
    // An index, not a colour value. All the images outline with 'o' as 24, while 'f' is chosen per
    // image: 10, 90 or 123.
    uint8_t colour;
};

template <int Width, int Height>
struct Pixels {
    // Rows run from the top, each from left to right, without padding. In a 15-wide image the
    // pixel at (7, 3) is element 3 * 15 + 7 = 52.
    uint8_t data[Width * Height];
};

// The compiler joins neighbouring literals, so a drawing arrives as one string without row breaks.
// Being consteval, the function runs only during compilation and leaves no conversion work for
// start-up.
template <int Width, int Height, size_t Length>
consteval Pixels<Width, Height> paint(const char (&art)[Length], std::initializer_list<Ink> inks) {
    // The extra 1 is the literal's closing null: a 12 x 12 drawing has 144 marks and a Length of
    // 145. The total alone is compared, so keep each row exactly Width marks long.
    static_assert(Length == Width * Height + 1, "the rows do not make the image's size");
    // Zeroed at the start, which is why '.' needs no ink and is never written.
    Pixels<Width, Height> pixels{};
    for (int i = 0; i < Width * Height; ++i) {
        // A dot counts as known from the outset, since no ink has to match it.
        bool known = art[i] == '.';
        for (const Ink& ink : inks) {
            if (ink.mark == art[i]) {
                pixels.data[i] = ink.colour;
                known = true;
            }
        }
        // Reaching a throw makes the call no constant expression, so the compiler rejects the
        // image. No exception can come from here at run time.
        if (!known)
            throw "unknown mark";
    }
    return pixels;
}

// Requester buttons: a square with a dot.
constinit Pixels<12, 12> boxImagePixels = paint<12, 12>(
    "oooooooooooo"
    "offffffffffo"
    "offffffffffo"
    "offffffffffo"
    "offfoooofffo"
    "offfoooofffo"
    "offfoooofffo"
    "offfoooofffo"
    "offffffffffo"
    "offffffffffo"
    "offffffffffo"
    "oooooooooooo",
    {{'o', 24}, {'f', 10}});

// Requester buttons: a crossed square.
constinit Pixels<12, 12> crossedBoxImagePixels = paint<12, 12>(
    "oooooooooooo"
    "oxffffffffxo"
    "ofxffffffxfo"
    "offxffffxffo"
    "offfxffxfffo"
    "offffxxffffo"
    "offffxxffffo"
    "offfxffxfffo"
    "offxffffxffo"
    "ofxffffffxfo"
    "oxffffffffxo"
    "oooooooooooo",
    {{'o', 24}, {'f', 123}, {'x', 130}});

// Using an object on a target: four triangles pointing at the middle.
constinit Pixels<15, 15> useTargetImagePixels = paint<15, 15>(
    "....ooooooo...."
    ".....offfo....."
    "......ofo......"
    ".......o......."
    "o.............o"
    "oo...........oo"
    "ofo.........ofo"
    "offo.......offo"
    "ofo.........ofo"
    "oo...........oo"
    "o.............o"
    ".......o......."
    "......ofo......"
    ".....offfo....."
    "....ooooooo....",
    {{'o', 24}, {'f', 10}});

// What cannot be done here: a slanted cross.
constinit Pixels<15, 15> forbiddenImagePixels = paint<15, 15>(
    "oo...........oo"
    "oao.........obo"
    ".oao.......obo."
    "..oao.....obo.."
    "...oao...obo..."
    "....oao.obo...."
    ".....obobo....."
    "......obo......"
    ".....obobo....."
    "....obo.oco...."
    "...obo...oco..."
    "..obo.....oco.."
    ".obo.......oco."
    "obo.........oco"
    "oo...........oo",
    {{'o', 24}, {'a', 129}, {'b', 130}, {'c', 132}});

// The normal pointer, its tip at the top left.
constinit Pixels<11, 17> arrowImagePixels = paint<11, 17>(
    "o.........."
    "oo........."
    "oao........"
    "oaco......."
    "oabco......"
    "oabbco....."
    "oabbbco...."
    "oabbbbco..."
    "oabbbbbco.."
    "oabbbbbbco."
    "oabbbbcoooo"
    "oacoaco...."
    "oao.oaco..."
    "oo..oaco..."
    "o....oaco.."
    ".....oaco.."
    "......oo...",
    {{'o', 24}, {'a', 78}, {'b', 76}, {'c', 73}});

// Over what can be taken: an open hand.
constinit Pixels<16, 13> handImagePixels = paint<16, 13>(
    "......oooo......"
    "...ooooaaoooo..."
    "...oaaoabobbo..."
    "...oaaobbobcoooo"
    "...oaaobboccocdo"
    "ooooabobboccoddo"
    "oaaobbbbccccdddo"
    "oaabbbbccccddddo"
    ".obbbbccccddddeo"
    "..obbccccddddeeo"
    "...occccddddeeeo"
    "....occddddeeeeo"
    ".....ooooooooooo",
    {{'o', 24}, {'a', 64}, {'b', 62}, {'c', 61}, {'d', 60}, {'e', 59}});

// Over what can be attacked: a ring with four spokes.
constinit Pixels<23, 23> attackImagePixels = paint<23, 23>(
    "..........ooo.........."
    "..........ofo.........."
    "........oofffoo........"
    "......oofffffffoo......"
    ".....offfofffofffo....."
    "....offoo.ofo.ooffo...."
    "...offo...ofo...offo..."
    "...ofo....ooo....ofo..."
    "..offo...........offo.."
    "..ofo.............ofo.."
    "oofffooo.......ooofffoo"
    "offffffo.......offffffo"
    "oofffooo.......ooofffoo"
    "..ofo.............ofo.."
    "..offo...........offo.."
    "...ofo....ooo....ofo..."
    "...offo...ofo...offo..."
    "....offoo.ofo.ooffo...."
    ".....offfofffofffo....."
    "......oofffffffoo......"
    "........oofffoo........"
    "..........ofo.........."
    "..........ooo..........",
    {{'o', 24}, {'f', 90}});

// A marker of the map view: a triangle pointing down.
constinit Pixels<9, 9> markerImagePixels = paint<9, 9>(
    "ooooooooo"
    "offfffffo"
    ".offfffo."
    ".offfffo."
    "..offfo.."
    "..offfo.."
    "...ofo..."
    "...ofo..."
    "....o....",
    {{'o', 24}, {'f', 10}});

// The document reader's thick arrows.
constinit Pixels<16, 16> arrowUpImagePixels = paint<16, 16>(
    ".......oo......."
    "......offo......"
    ".....offffo....."
    "....offffffo...."
    "...offffffffo..."
    "..offffffffffo.."
    ".offffffffffffo."
    "offffffffffffffo"
    "oooooffffffooooo"
    ".....offffo....."
    ".....offffo....."
    ".....offffo....."
    ".....offffo....."
    ".....offffo....."
    ".....offffo....."
    ".....oooooo.....",
    {{'o', 24}, {'f', 10}});

// The up arrow with its rows in reverse order. A change to one shape has to be repeated in the
// others by hand.
constinit Pixels<16, 16> arrowDownImagePixels = paint<16, 16>(
    ".....oooooo....."
    ".....offffo....."
    ".....offffo....."
    ".....offffo....."
    ".....offffo....."
    ".....offffo....."
    ".....offffo....."
    "oooooffffffooooo"
    "offffffffffffffo"
    ".offffffffffffo."
    "..offffffffffo.."
    "...offffffffo..."
    "....offffffo...."
    ".....offffo....."
    "......offo......"
    ".......oo.......",
    {{'o', 24}, {'f', 10}});

// The up arrow with rows and columns exchanged: its tip, at columns 7 and 8 of the top row there,
// sits at rows 7 and 8 of the left column here.
constinit Pixels<16, 16> arrowLeftImagePixels = paint<16, 16>(
    ".......oo......."
    "......ofo......."
    ".....offo......."
    "....offfo......."
    "...offffo......."
    "..offffffooooooo"
    ".offfffffffffffo"
    "offffffffffffffo"
    "offffffffffffffo"
    ".offfffffffffffo"
    "..offffffooooooo"
    "...offffo......."
    "....offfo......."
    ".....offo......."
    "......ofo......."
    ".......oo.......",
    {{'o', 24}, {'f', 10}});

// The left arrow with each row reversed.
constinit Pixels<16, 16> arrowRightImagePixels = paint<16, 16>(
    ".......oo......."
    ".......ofo......"
    ".......offo....."
    ".......offfo...."
    ".......offffo..."
    "oooooooffffffo.."
    "offfffffffffffo."
    "offffffffffffffo"
    "offffffffffffffo"
    "offfffffffffffo."
    "oooooooffffffo.."
    ".......offffo..."
    ".......offfo...."
    ".......offo....."
    ".......ofo......"
    ".......oo.......",
    {{'o', 24}, {'f', 10}});

// The tile view's own pointer: a ring with notches at its sides.
constinit Pixels<15, 15> aimImagePixels = paint<15, 15>(
    ".....oo.oo....."
    "...ooao.oaoo..."
    "..oaboo.oobao.."
    ".oabo.....obao."
    ".obo.......obo."
    "oao.........oao"
    "ooo.........ooo"
    "..............."
    "ooo.........ooo"
    "oao.........oao"
    ".obo.......obo."
    ".oabo.....obao."
    "..oaboo.oobao.."
    "...ooao.oaoo..."
    ".....oo.oo.....",
    {{'o', 24}, {'a', 222}, {'b', 224}});
}  // namespace

// The size is written out again here and must match the template arguments of the array beside it.
gPixelBuffer boxImage = {{12, 12}, boxImagePixels.data};
// The same size as the plain box, so either can be drawn in the other's place and cover it fully.
gPixelBuffer crossedBoxImage = {{12, 12}, crossedBoxImagePixels.data};
// An odd width and height give a true middle pixel, (7, 7), with seven pixels on each side of it.
gPixelBuffer useTargetImage = {{15, 15}, useTargetImagePixels.data};
gPixelBuffer forbiddenImage = {{15, 15}, forbiddenImagePixels.data};
// Width comes before height. With the two swapped, rows of 17 would be read from data laid out in
// rows of 11, and the picture would shear.
gPixelBuffer arrowImage = {{11, 17}, arrowImagePixels.data};
gPixelBuffer handImage = {{16, 13}, handImagePixels.data};
// The middle is (11, 11). It is index 0, like the pixels next to it, so the spot aimed at stays
// visible through the pointer.
gPixelBuffer attackImage = {{23, 23}, attackImagePixels.data};
// The tip is the single mark at (4, 8), the middle of the bottom row.
gPixelBuffer markerImage = {{9, 9}, markerImagePixels.data};
gPixelBuffer arrowUpImage = {{16, 16}, arrowUpImagePixels.data};
gPixelBuffer arrowDownImage = {{16, 16}, arrowDownImagePixels.data};
gPixelBuffer arrowLeftImage = {{16, 16}, arrowLeftImagePixels.data};
gPixelBuffer arrowRightImage = {{16, 16}, arrowRightImagePixels.data};
// The whole of row 7 and the whole of column 7 are index 0, so a one-pixel cross stays open
// through the ring and meets at its middle.
gPixelBuffer aimImage = {{15, 15}, aimImagePixels.data};

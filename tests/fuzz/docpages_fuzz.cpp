// Fuzzes the cutting of a document's text into pages with arbitrary text
// from scripts, in the book's and the scroll's page sizes; every picture
// code reads a small picture whose height comes from the code's number.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/files/lebytes.h"
#include "core/graphics/font.h"
#include "screens/documents/docpages.h"
#include "tests/fuzz/fuzzreach.h"
#include "tests/fuzz/scratch.h"
#include "tools/lib/toolheap.h"

namespace {

constexpr const char* kSeveralPages = "a text cut into several pages";
constexpr const char* kPicture = "a picture placed on a page";
const FuzzPromises promises{kSeveralPages, kPicture};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const FuzzInput input = startFuzzInput();
    static ToolHeap heap(1u << 20);
    const PictureReader read = [](RES_ID, RES_ID image) {
        const uint16_t height = uint16_t(image >> 24);
        auto* block = static_cast<uint8_t*>(RMemAllocPtr(6 + 4 * size_t(height), nullptr, "p"));
        putLE16(block, 4);
        putLE16(block + 2, height);
        putLE16(block + 4, 0);
        return DocumentPicture{block, int32_t(6 + 4 * height)};
    };
    for (int16_t width : {int16_t(131), int16_t(135)}) {
        std::string text(reinterpret_cast<const char*>(data), size);
        text = text.substr(0, text.find('\0'));
        DocumentPages pages;
        pages.paginate(text, documentFont, width, int16_t(169 / (documentFont.height + 1)), read);
        size_t at = 0;
        for (int16_t p = 0; p < pages.pageCount; ++p)
            for (int16_t n = pages.pictureLines[p]; n < pages.lineCount[p]; ++n)
                at += size_t(pages.lineLength[p][n]);
        if (at > text.size() || pages.pageStart(pages.pageCount) != at)
            __builtin_trap();
        if (pages.pageCount > 1)
            fuzzReached(kSeveralPages);
        for (int16_t p = 0; p < pages.pageCount; ++p)
            if (pages.picture[p])
                fuzzReached(kPicture);
    }
    return 0;
}

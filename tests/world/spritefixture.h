// The sprite tests' ground: a small main heap with the scratch heap taken
// from it, engine messages held, and sprites made from text art.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "core/errors/errors.h"
#include "core/errors/msgout.h"
#include "tests/support/world/pixelart.h"
#include "tests/support/world/spritesets.h"
#include "tools/lib/toolheap.h"
#include "world/map/quickmem.h"
#include "world/sprites/sprite.h"

class SpriteTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetMessageBufferSize(4000);
        SetMessageBuffering(true);
        quickMem.init();
    }
    void TearDown() override {
        EXPECT_EQ(quickMem.used(), 0u) << "the scratch heap is empty between draws";
        quickMem.term();
        SetMessageBufferSize(128);
        SetMessageBuffering(false);
        resetMessageOutputs();
    }

    // Every pixel value to itself.
    static const uint8_t* identity() {
        static const std::array<uint8_t, 256> table = [] {
            std::array<uint8_t, 256> t{};
            for (int i = 0; i < 256; ++i)
                t[i] = uint8_t(i);
            return t;
        }();
        return table.data();
    }

    ToolHeap heap{1u << 20};
};

// A sprite with the bytes it lies in: a set of one.
class OneSprite {
public:
    explicit OneSprite(const SpritePicture& picture) : bytes_(spriteSetBytes({picture})) {
        SpriteSet(bytes_.data(), uint32_t(bytes_.size())).sprite(0, sprite_);
    }
    const Sprite& operator*() const { return sprite_; }
    const Sprite* operator->() const { return &sprite_; }

private:
    std::vector<uint8_t> bytes_;
    Sprite sprite_;
};

/*
 * Checks that a seed fixes the sequence of qzv2::rand, and that values stay from 0 to kRandMax.
 */
#include "core/random.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Each draw advances the shared generator, so a test must seed again before it repeats a sequence.
std::vector<int> draw(int n) {
    std::vector<int> values;
    for (int i = 0; i < n; ++i) {
        values.push_back(qzv2::rand());
    }
    return values;
}

TEST(RandomTest, SeededSequencesRepeatAndStayInRange) {
    qzv2::srand(1);
    EXPECT_EQ(draw(5), (std::vector<int>{16838, 5758, 10113, 17515, 31051}));

    qzv2::srand(12345);
    std::vector<int> first = draw(1000);
    qzv2::srand(12345);
    EXPECT_EQ(draw(1000), first);
    for (int v : first) {
        ASSERT_GE(v, 0);
        ASSERT_LE(v, qzv2::kRandMax);
    }
    qzv2::srand(12346);
    EXPECT_NE(draw(1000), first);
}

}  // namespace

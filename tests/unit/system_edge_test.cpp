#include "win/system_edge.h"

#include <gtest/gtest.h>

#include <new>
#include <stdexcept>
#include <vector>

namespace vorik {
namespace {

TEST(SystemEdge, AnythingThrownBecomesTheFallbacksAnswer) {
    const auto fallback = [] { return -1; };
    EXPECT_EQ(AtSystemEdge([] { return 7; }, fallback), 7);
    EXPECT_EQ(AtSystemEdge([]() -> int { throw std::bad_alloc(); }, fallback), -1);
    EXPECT_EQ(AtSystemEdge([]() -> int { throw std::runtime_error("x"); }, fallback), -1);
    EXPECT_EQ(AtSystemEdge([]() -> int { throw 3; }, fallback), -1);  // not only std::exception

    // Work done before the throw stays done; the fallback runs once.
    std::vector<int> steps;
    AtSystemEdge(
        [&] {
            steps.push_back(1);
            throw std::length_error("x");
        },
        [&] { steps.push_back(2); });
    EXPECT_EQ(steps, (std::vector<int>{1, 2}));
}

}  // namespace
}  // namespace vorik

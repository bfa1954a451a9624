#include "WorldGenerator.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// The benchmark world needs people with two contracts although it has fewer
// contracts than people.
TEST(WorldGenerator, SecondContractsGoToPeopleWhoHoldAFirstOne) {
    WorldSpec plan;
    plan.People = 50;
    plan.Contracts = 40;
    plan.SecondContracts = 10;
    const World w = GenerateWorld(plan);
    ASSERT_EQ(w.Contracts.size(), 40u);
    std::set<int32_t> firsts, seconds;
    for (int j = 0; j < 40; ++j) {
        const int32_t s = w.Contracts[static_cast<std::size_t>(j)].StaffIndex;
        if (s < 0)
            continue;
        if (j < 30) {
            EXPECT_EQ(s, j) << "contract " << j;
            firsts.insert(s);
        } else {
            seconds.insert(s);
        }
    }
    ASSERT_FALSE(seconds.empty());
    for (int32_t s : seconds)
        EXPECT_LT(s, 30) << "a second contract for a person without a first one";

    // Without them every contract is the first of its own person, as before.
    plan.SecondContracts = 0;
    const World plain = GenerateWorld(plan);
    for (int j = 0; j < 40; ++j) {
        const int32_t s = plain.Contracts[static_cast<std::size_t>(j)].StaffIndex;
        EXPECT_TRUE(s == j || s == -1) << "contract " << j;
    }
}

} // namespace

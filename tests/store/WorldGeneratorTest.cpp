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

// The benchmark's worlds of other sizes: every table grows with the people
// but the continents and nations, and 200,000 people are the benchmark world
// itself, whose file the figures have always been taken on.
TEST(WorldGenerator, SizedWorldsKeepTheBenchmarkWorldsProportions) {
    struct Case {
        int people, cities, clubs, players, contracts, firstNames;
    } cases[] = {{50000, 3750, 2500, 30000, 37500, 15000},
                 {200000, 15000, 10000, 120000, 150000, 60000},
                 {800000, 60000, 40000, 480000, 600000, 240000}};
    for (const Case& c : cases) {
        const WorldSpec s = WorldSpec::Sized(c.people);
        EXPECT_EQ(s.People, c.people);
        EXPECT_EQ(s.Cities, c.cities) << c.people;
        EXPECT_EQ(s.Clubs, c.clubs) << c.people;
        EXPECT_EQ(s.Players, c.players) << c.people;
        EXPECT_EQ(s.Contracts, c.contracts) << c.people;
        EXPECT_EQ(s.FirstNames, c.firstNames) << c.people;
        EXPECT_EQ(s.Nations, 250) << c.people;
        EXPECT_EQ(s.Continents, 6) << c.people;
    }
    const WorldSpec sized = WorldSpec::Sized(200000), benchmark = WorldSpec::Benchmark();
    for (int WorldSpec::*count :
         {&WorldSpec::Continents, &WorldSpec::Nations, &WorldSpec::Cities, &WorldSpec::Stadiums,
          &WorldSpec::ClubComps, &WorldSpec::Clubs, &WorldSpec::Officials, &WorldSpec::People,
          &WorldSpec::Players, &WorldSpec::NonPlayers, &WorldSpec::Preferences,
          &WorldSpec::Contracts, &WorldSpec::SecondContracts, &WorldSpec::FirstNames,
          &WorldSpec::SecondNames, &WorldSpec::CommonNames})
        EXPECT_EQ(sized.*count, benchmark.*count);
    EXPECT_EQ(sized.Seed, benchmark.Seed);
    EXPECT_EQ(sized.WithinLimits, benchmark.WithinLimits);
}

} // namespace

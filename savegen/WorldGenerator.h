#pragma once

#include "SavegameBuilder.h"
#include "krStore.h"

#include <cstdint>
#include <string>
#include <vector>

// Directory slots of the tables a world writes.
namespace Slot {
constexpr int Continents = 0, Officials = 1, FirstNames = 2, SecondNames = 3, CommonNames = 4,
              Cities = 5, Clubs = 6, Contracts = 8, ClubComps = 9, Nations = 14, Stadiums = 15,
              Staff = 16, Preferences = 17, NonPlayers = 18, Players = 19;
}

// How big a world is and how it is drawn. Every count is exact.
struct WorldSpec {
    uint32_t Seed = 1;
    int Continents = 6;
    int Nations = 40;
    int Cities = 400;
    int Stadiums = 300;
    int ClubComps = 60;
    int Clubs = 400;
    int Officials = 120;
    int People = 4000;
    int Players = 2600;
    int NonPlayers = 900;
    int Preferences = 3000;
    int Contracts = 3000;
    // The last SecondContracts of the contracts go to people who already hold
    // one of the others, so that some people have a second contract even
    // when there are fewer contracts than people.
    int SecondContracts = 0;
    int FirstNames = 600;
    int SecondNames = 1200;
    int CommonNames = 100;
    // Values the editor edits lie inside its edits' limits, codes inside their
    // tables and dates in the calendar, so that saving unchanged changes nothing.
    bool WithinLimits = true;

    static WorldSpec Demo();
    static WorldSpec Benchmark(); // 200,000 people
    // The benchmark world's proportions for another number of people; the
    // continents and nations stay as they are. Of 200,000 people it is the
    // benchmark world itself.
    static WorldSpec Sized(int people);
};

// Every table of a savegame, as records.
struct World {
    std::vector<TcmContinentRec> Continents;
    std::vector<TcmOfficialRec> Officials;
    std::vector<TcmNameRec> FirstNames, SecondNames, CommonNames;
    std::vector<TcmCityRec> Cities;
    std::vector<TcmClubRec> Clubs;
    std::vector<TcmClubCompRec> ClubComps;
    std::vector<TcmNationRec> Nations;
    std::vector<TcmStadiumRec> Stadiums;
    std::vector<TcmStaffRec> Staff;
    std::vector<TcmPreferenceRec> Preferences;
    std::vector<TcmNonPlayerRec> NonPlayers;
    std::vector<TcmPlayerRec> Players;
    std::vector<TcmContractRec> Contracts;

    // Places each table in its directory slot, the contracts by name.
    SavegameBuilder Builder() const;
};

World GenerateWorld(const WorldSpec& plan);

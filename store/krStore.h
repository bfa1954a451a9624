#pragma once

// Every collection, for the screens' convenience.
#include "krCity.h"
#include "krClub.h"
#include "krClubComp.h"
#include "krContinent.h"
#include "krContract.h"
#include "krName.h"
#include "krNation.h"
#include "krOfficial.h"
#include "krPreference.h"
#include "krStadium.h"
#include "krStaff.h"

#include <array>

// Every collection's Load, in the load sequence's order: continents,
// officials, names, cities, nations, clubs, club competitions, staff,
// contracts, preferences, stadiums.
extern const std::array<void (*)(), 11> CollectionLoads;

// Loads every collection in that order from the open savegame.
void LoadCollections();

// Creates every collection empty, in the load sequence's order, replacing
// whatever an earlier run of it left. Start-up calls it before any window.
void CreateCollections();

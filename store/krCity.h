/*
 * Fixes the packed 56-byte layout of a city record and declares the shared table of them. The
 * asserts stop the build when a changed field moves those after it.
 */
#pragma once

#include "krTable.h"

#include <cstddef>

struct TcmCityRec {
    int32_t ID;
    char Name[27]; // read up to 26 bytes
    int32_t NationIndex;
    double Latitude;
    double Longitude;
    uint8_t Attraction;
    unsigned char Unknown1[4];
} __attribute__((packed));
static_assert(sizeof(TcmCityRec) == 56);
static_assert(offsetof(TcmCityRec, NationIndex) == 31);
static_assert(offsetof(TcmCityRec, Longitude) == 43);
static_assert(offsetof(TcmCityRec, Attraction) == 51);

using TcmCities = TcmCollection<TcmCityRec, 5>;
extern TcmCities cmCities;

/*
 * Defines the one city table that krCity.h declares extern.
 */
#include "krCity.h"

TcmCities cmCities;

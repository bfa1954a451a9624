/*
 * Defines the single cmContinents object that krContinent.h declares extern.
 */
#include "krContinent.h"

TcmContinents cmContinents;

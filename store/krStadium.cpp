/*
 * Defines the single cmStadiums object that krStadium.h declares extern.
 */
#include "krStadium.h"

TcmStadiums cmStadiums;

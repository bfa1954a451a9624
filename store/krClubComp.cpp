/*
 * Defines the one competition table that krClubComp.h declares extern.
 */
#include "krClubComp.h"

TcmClubComps cmClubComps;

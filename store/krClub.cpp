/*
 * Defines the one club table that krClub.h declares extern.
 */
#include "krClub.h"

TcmClubs cmClubs;

/*
 * Defines the single cmOfficials object that krOfficial.h declares extern.
 */
#include "krOfficial.h"

TcmOfficials cmOfficials;

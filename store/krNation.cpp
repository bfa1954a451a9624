/*
 * Defines the single cmNations object that krNation.h declares extern.
 */
#include "krNation.h"

TcmNations cmNations;

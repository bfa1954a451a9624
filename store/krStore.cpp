#include "krStore.h"

void CreateCollections() {
    cmContinents = TcmContinents();
    cmOfficials = TcmOfficials();
    cmNames = TcmNames();
    cmCities = TcmCities();
    cmNations = TcmNations();
    cmClubs = TcmClubs();
    cmClubComps = TcmClubComps();
    cmStaffs = TcmStaffs();
    cmContracts = TcmContracts();
    cmPreferences = TcmPreferences();
    cmStadiums = TcmStadiums();
}

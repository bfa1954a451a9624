/*
 * Fills the global collections with fresh, empty objects, then loads them one after another
 * through a table of captureless lambdas. Each lambda names its global and looks at it only when
 * called, so the table stays valid after CreateCollections has replaced the objects.
 */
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

const std::array<void (*)(), 11> CollectionLoads = {
    [] { cmContinents.Load(); },  [] { cmOfficials.Load(); }, [] { cmNames.Load(); },
    [] { cmCities.Load(); },      [] { cmNations.Load(); },   [] { cmClubs.Load(); },
    [] { cmClubComps.Load(); },   [] { cmStaffs.Load(); },    [] { cmContracts.Load(); },
    [] { cmPreferences.Load(); }, [] { cmStadiums.Load(); },
};

void LoadCollections() {
    for (auto load : CollectionLoads)
        load();
}

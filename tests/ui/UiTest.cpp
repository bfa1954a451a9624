#include "UiTest.h"

#include "krCityFrame.h"
#include "krClubCompFrame.h"
#include "krClubFrame.h"
#include "krContinentFrame.h"
#include "krNationFrame.h"
#include "krOfficialFrame.h"
#include "krStadiumFrame.h"
#include "krStaffFrame.h"

std::vector<TVirtualFrame*> UiTest::Frames() {
    return {MainForm->ContinentFrame, MainForm->OfficialFrame, MainForm->CityFrame,
            MainForm->NationFrame,    MainForm->ClubFrame,     MainForm->StaffFrame,
            MainForm->ClubCompFrame,  MainForm->StadiumFrame};
}

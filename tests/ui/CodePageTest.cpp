// Savegame text from 0x80 up on every page: lists, name lines, drop-down
// items and picker entries read it as windows-1250, the bold labels that name
// a referenced record in the default code page (windows-1252 for the C locale,
// the double-byte Shift-JIS for a Japanese one).
#include "UiTest.h"

#include "ScopedEnvironment.h"
#include "TComboBox.h"
#include "TComboEdit.h"
#include "TListBox.h"
#include "krCityFrame.h"
#include "krClubCompFrame.h"
#include "krClubFrame.h"
#include "krClubSelect.h"
#include "krContinentFrame.h"
#include "krNationFrame.h"
#include "krOfficialFrame.h"
#include "krStadiumFrame.h"
#include "krStaffFrame.h"
#include "krStaffSelect.h"

#include <QLabel>
#include <QPushButton>

#include <cstring>
#include <functional>

namespace {

// Value initialisation zeroes the record first, so nothing but the text differs between the names
// made here.
TcmNameRec Name(const char* text) {
    TcmNameRec n{};
    SetText(n.Name, text);
    return n;
}

// Reads the same bytes through different widgets. Byte 0xC8 shows how a mix-up is caught: it is Č
// in windows-1250 and È in windows-1252, so nation 0's short name must read Česko on its own page
// and Èesko beside a city. A test calls BuildWorld before Load.
class CodePageTest : public UiTest {
protected:
    // Start-up takes the default code page from the locale: the C locale's.
    ScopedEnvironment locale{"LC_ALL", "C.UTF-8"};
    // Members are initialised before SetUp runs, so the locale above is in the environment by
    // then. The world reaches the program only when a test calls Load.
    World world = GenerateWorld(SmallWorld());

    // Record 0 of every table names record 0 of the others, and every text
    // of it that a page shows holds bytes that the two code pages read apart.
    void BuildWorld() {
        TcmContinentRec& continent = world.Continents[0];
        // The d is written \x64 because a hex escape takes in as many hex digits as follow: \xF3d
        // would be read as the single number F3D. The letters a, c and e are escaped below for the
        // same reason.
        SetText(continent.Name, "\xA3\xF3\x64\x9F");
        SetText(continent.Abbreviation, "\xC8\xD8");
        SetText(continent.AltName, "\xB9\xE6");

        TcmNationRec& nation = world.Nations[0];
        SetText(nation.Name, "\xC8\x65sk\xE1 republika");
        SetText(nation.ShortName, "\xC8\x65sko");
        SetText(nation.Abbreviation, "\xC8R");
        SetText(nation.AltName, "\xC8\x65\x63hy");
        nation.ContinentIndex = 0;
        nation.CapitalCityIndex = 0;
        nation.StadiumIndex = 0;

        SetText(world.Cities[0].Name, "Plze\xF2");
        world.Cities[0].NationIndex = 0;

        SetText(world.Stadiums[0].Name, "Stadi\xF3n \xA3\x61zienki");
        world.Stadiums[0].CityIndex = 0;
        // Points at stadium 1, so the nearby label shows a text other than the stadium's own name.
        world.Stadiums[0].NearbyStadiumIndex = 1;
        SetText(world.Stadiums[1].Name, "\xA5rena");

        TcmClubCompRec& comp = world.ClubComps[0];
        SetText(comp.Name, "1. \xE8\x65sk\xE1 liga");
        SetText(comp.ShortName, "\xE8liga");
        SetText(comp.Abbreviation, "\xC8L");
        comp.NationIndex = 0;
        comp.ContinentIndex = 0;

        TcmClubRec& club = world.Clubs[0];
        SetText(club.Name, "\x8Ck\xF3\x64\x61 Plze\xF2");
        // The short name differs from the name, so the rows can tell which of the two is used: the
        // club picker shows the name, the person's club line the short name.
        SetText(club.ShortName, "\x8Ckoda");
        club.NationIndex = 0;
        club.DivisionIndex = 0;
        club.LastDivisionIndex = 0;
        // Appears in brackets behind the last division: èliga (3).
        club.LastPosition = 3;
        club.ReserveDivisionIndex = 0;
        club.StadiumIndex = 0;
        SetText(world.Clubs[1].Name, "Wis\xB3\x61 Krak\xF3w");
        SetText(world.Clubs[1].ShortName, "Wis\xB3\x61");

        // The sizes are taken before the names are appended, so `first` is the index of the first
        // new name and `first + 1` that of the second. If the table held 10 names, these would be
        // 10 and 11.
        const auto first = static_cast<int32_t>(world.FirstNames.size());
        const auto second = static_cast<int32_t>(world.SecondNames.size());
        const auto common = static_cast<int32_t>(world.CommonNames.size());
        for (const char* n : {"Old\xF8ich", "Pawe\xB3"})
            world.FirstNames.push_back(Name(n));
        for (const char* n : {"Ne\xE8\x61s", "Ra\xE8\x65k"})
            world.SecondNames.push_back(Name(n));
        world.CommonNames.push_back(Name("\xC8\x65\x63h"));
        // The official takes the second name of each pair, giving Paweł Raček; the person below
        // takes the first of each, giving Oldřich Nečas.
        world.Officials[0].FirstNameIndex = first + 1;
        world.Officials[0].SecondNameIndex = second + 1;
        world.Officials[0].CityIndex = 0;

        TcmStaffRec& person = world.Staff[0];
        person.FirstNameIndex = first;
        person.SecondNameIndex = second;
        // A common name goes in front and moves the other two into brackets: Čech (Oldřich Nečas).
        person.CommonNameIndex = common;
        person.ClubIndex = 0;
        // Job 5 and squad 1 are expected as Manager and Senior Squad in the person's club line.
        person.JobIndex = 5;
        person.SquadIndex = 1;
        person.PreferencesIndex = 0;
        world.Preferences[0].SetEntry(0, 1); // first favourite club: club 1
        world.Preferences[0].SetEntry(6, 0); // first favourite person: person 0
        // Contracts generated for person 0 go to person 1 first, so the two set below are the only
        // ones person 0 has. Run after them, the loop would move those away as well.
        for (TcmContractRec& c : world.Contracts)
            if (c.StaffIndex == 0)
                c.StaffIndex = 1;
        // Contract 0 supplies the main contract's club and contract 1 the second one; two
        // different clubs reveal swapped labels.
        world.Contracts[0].StaffIndex = 0;
        world.Contracts[0].ClubIndex = 0;
        world.Contracts[1].StaffIndex = 0;
        world.Contracts[1].ClubIndex = 1;
    }
};

TEST_F(CodePageTest, EachTextShowsInTheCodePageOfWhereItStands) {
    BuildWorld();
    Load(world);
    // ASSERT ends the test here, since the rows below mean nothing after a failed load.
    ASSERT_TRUE(Errors().isEmpty());
    for (TVirtualFrame* frame : Frames())
        QTest::mouseClick(frame->btLoadAll, Qt::LeftButton); // shows record 0
    ClubSelect->btLoadAll->click();
    StaffSelect->btLoadAll->click();
    ASSERT_TRUE(Errors().isEmpty());

    const auto* continents = MainForm->ContinentFrame;
    const auto* officials = MainForm->OfficialFrame;
    const auto* cities = MainForm->CityFrame;
    const auto* nations = MainForm->NationFrame;
    const auto* clubs = MainForm->ClubFrame;
    const auto* staff = MainForm->StaffFrame;
    const auto* comps = MainForm->ClubCompFrame;
    const auto* stadiums = MainForm->StadiumFrame;
    // `shown` is read while the table is built, so the frames must already be loaded. The
    // drop-down rows expect record 0 at item 1 in edCity and edSecondNation, but at item 0 in
    // edNation.
    const struct {
        const char* where;
        QString shown;
        const char* expected; // UTF-8
    } rows[] = {
        // Lists and name lines: windows-1250.
        {"continent line", continents->ItemsList->LineText(0), "Łódź"},
        {"continent name line", continents->edName->text(), "Łódź / ČŘ / ąć"},
        {"official line", officials->ItemsList->LineText(0), "Paweł Raček"},
        {"official name line", officials->edName->text(), "Paweł Raček"},
        {"city line", cities->ItemsList->LineText(0), "Plzeň"},
        {"city name line", cities->edName->text(), "Plzeň"},
        {"nation line", nations->ItemsList->LineText(0), "Česká republika"},
        {"nation names line", nations->edName->text(), "Česká republika / Česko / ČR / Čechy"},
        {"club line", clubs->ItemsList->LineText(0), "Śkóda Plzeň"},
        {"club name line", clubs->edName->text(), "Śkóda Plzeň / Śkoda"},
        {"person line", staff->ItemsList->LineText(0), "Čech (Oldřich Nečas)"},
        {"person name line", staff->edName->text(), "Čech (Oldřich Nečas)"},
        {"competition line", comps->ItemsList->LineText(0), "1. česká liga"},
        {"competition name line", comps->edName->text(), "1. česká liga / čliga / ČL"},
        {"stadium line", stadiums->ItemsList->LineText(0), "Stadión Łazienki"},
        {"stadium name", stadiums->edName->text(), "Stadión Łazienki"},
        {"club picker line", ClubSelect->ItemsList->LineText(0), "Śkóda Plzeň"},
        {"staff picker line", StaffSelect->ItemsList->LineText(0), "Čech (Oldřich Nečas)"},
        // Drop-down items and picker entries: windows-1250.
        {"official city item", officials->edCity->itemText(1), "Plzeň"},
        {"official nation item", officials->edNation->itemText(0), "Čechy"},
        {"person nation item", staff->edNation->itemText(0), "Čechy"},
        {"person second nation item", staff->edSecondNation->itemText(1), "Čechy"},
        {"favourite club entry", staff->PreferenceEdits[0]->Text(), "Wisła"},
        {"favourite person entry", staff->PreferenceEdits[6]->Text(), "Čech (Oldřich Nečas)"},
        // Bold labels that name a referenced record: windows-1252.
        {"city's nation", cities->edNation->text(), "Èesko"},
        {"nation's continent", nations->edContinent->text(), "£ódŸ"},
        {"nation's capital", nations->edCity->text(), "Plzeò"},
        {"nation's stadium", nations->edStadium->text(), "Stadión £azienki"},
        {"club's nation", clubs->edNation->text(), "Èeská republika"},
        {"club's division", clubs->edDivision->text(), "èliga"},
        {"club's last division", clubs->edLastDivision->text(), "èliga (3)"},
        {"club's reserve division", clubs->edReserveDivision->text(), "èliga"},
        {"club's stadium", clubs->edStadium->text(), "Stadión £azienki"},
        {"person's club line", staff->edClub->text(), "Œkoda / Manager / Senior Squad"},
        {"main contract's club", staff->edClubContract1->text(), "Œkoda"},
        {"second contract's club", staff->edClubContracted2->text(), "Wis³a"},
        {"competition's nation", comps->edNation->text(), "Èeská republika"},
        {"competition's continent", comps->edContinent->text(), "£ódŸ"},
        {"stadium's city", stadiums->edCity->text(), "Plzeò"},
        {"nearby stadium", stadiums->edNearby->text(), "¥rena"},
    };
    // EXPECT does not stop the loop, so one run reports all the rows that differ, named by
    // `where`.
    for (const auto& row : rows)
        EXPECT_EQ(row.shown, QString::fromUtf8(row.expected)) << row.where;
}

TEST_F(CodePageTest, ATypedTextFindsTheRecordWhoseBytesItEncodes) {
    BuildWorld();
    Load(world);
    // The queries are parts of a text, not whole names. "ódź" starts in the middle of Łódź, "ł Ra"
    // runs from a first name into a second name, and "Śkoda" matches the club's short name only,
    // as its name has Śkóda.
    const struct {
        TVirtualFrame* frame;
        const char* query; // UTF-8
    } searches[] = {
        {MainForm->ContinentFrame, "ódź"},       {MainForm->OfficialFrame, "ł Ra"},
        {MainForm->CityFrame, "Plzeň"},          {MainForm->NationFrame, "Česká"},
        {MainForm->ClubFrame, "Śkoda"},          {MainForm->StaffFrame, "Čech (Oldřich"},
        {MainForm->ClubCompFrame, "česká liga"}, {MainForm->StadiumFrame, "Łaz"},
    };
    for (const auto& s : searches) {
        SCOPED_TRACE(s.frame->objectName().toStdString());
        SearchFor(s.frame, QString::fromUtf8(s.query));
        // front() on an empty vector is undefined, so the test has to stop here if nothing was
        // found.
        ASSERT_FALSE(s.frame->IndexMap.empty());
        // Record 0 must come first; further matches are allowed.
        EXPECT_EQ(s.frame->IndexMap.front(), 0);
    }
    EXPECT_TRUE(Messages().isEmpty());
}

// Under a Japanese locale the bold labels read Shift-JIS: a lead byte and the
// byte after it make one character, also where that byte is ASCII's.
class DoubleByteCodePageTest : public UiTest {
protected:
    ScopedEnvironment locale{"LC_ALL", "ja_JP.UTF-8"};
    World world = GenerateWorld(SmallWorld());
};

TEST_F(DoubleByteCodePageTest, BoldLabelsReadALeadAndATrailByteAsOneCharacter) {
    // The trail bytes 0x41 and 0x57 are the ASCII letters A and W. Read one byte at a time, they
    // would show up as letters of their own.
    SetText(world.Continents[0].Name, "\x83\x41\x83\x57\x83\x41"); // アジア
    TcmNationRec& japan = world.Nations[0];
    SetText(japan.Name, "\x93\xFA\x96\x7B\x8D\x91"); // 日本国
    SetText(japan.ShortName, "\x93\xFA\x96\x7B");    // 日本
    japan.ContinentIndex = 0;
    japan.CapitalCityIndex = 0;
    // The field's width (26 bytes) ends between the lead and the trail byte of 日.
    std::memcpy(world.Nations[1].ShortName, "ABCDEFGHIJKLMNOPQRSTUVWXY\x93\xFA", 27);
    SetText(world.Cities[0].Name, "\x93\x8C\x8B\x9E"); // 東京
    world.Cities[0].NationIndex = 0;
    // City 1 is the record through which the cut short name of nation 1 is shown.
    world.Cities[1].NationIndex = 1;
    TcmClubCompRec& league = world.ClubComps[0];
    // A single-byte J stands before three double-byte characters, so the reader has to switch
    // between one and two bytes within a text.
    SetText(league.ShortName, "J\x83\x8A\x81\x5B\x83\x4F"); // Jリーグ
    league.NationIndex = 0;
    league.ContinentIndex = 0;
    TcmClubRec& club = world.Clubs[0];
    SetText(club.ShortName, "\x8E\xAD\x93\x87"); // 鹿島
    club.NationIndex = 0;
    club.DivisionIndex = 0;
    club.LastDivisionIndex = 0;
    club.LastPosition = 3;
    world.Staff[0].ClubIndex = 0;
    world.Staff[0].JobIndex = 5;
    world.Staff[0].SquadIndex = 1;
    Load(world);
    ASSERT_TRUE(Errors().isEmpty());
    for (TVirtualFrame* frame : Frames())
        QTest::mouseClick(frame->btLoadAll, Qt::LeftButton); // shows record 0
    ASSERT_TRUE(Errors().isEmpty());

    const auto* cities = MainForm->CityFrame;
    const auto* nations = MainForm->NationFrame;
    const auto* clubs = MainForm->ClubFrame;
    const auto* comps = MainForm->ClubCompFrame;
    // The first row is the contrast: lists stay windows-1250 under this locale, so the four bytes
    // of 東京 come out there as four separate signs.
    const struct {
        const char* where;
        QString shown;
        const char* expected; // UTF-8
    } rows[] = {
        {"city line (windows-1250)", cities->ItemsList->LineText(0), "“Ś‹ž"},
        {"city's nation", cities->edNation->text(), "日本"},
        {"nation's continent", nations->edContinent->text(), "アジア"},
        {"nation's capital", nations->edCity->text(), "東京"},
        {"club's nation", clubs->edNation->text(), "日本国"},
        {"club's division", clubs->edDivision->text(), "Jリーグ"},
        {"club's last division", clubs->edLastDivision->text(), "Jリーグ (3)"},
        {"person's club line", MainForm->StaffFrame->edClub->text(),
         "鹿島 / Manager / Senior Squad"},
        {"competition's nation", comps->edNation->text(), "日本国"},
        {"competition's continent", comps->edContinent->text(), "アジア"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(row.shown, QString::fromUtf8(row.expected)) << row.where;

    // The cut character leaves a sign of its own behind the 25 that fit.
    MainForm->CityFrame->ShowItem(1);
    const QString cut = cities->edNation->text();
    // 25 letters plus one sign for the lone lead byte 0x93. The trail byte lies past the field's
    // width and must not be used to complete 日.
    EXPECT_EQ(cut.size(), 26);
    EXPECT_TRUE(cut.startsWith("ABCDEFGHIJKLMNOPQRSTUVWXY")) << cut.toStdString();
    EXPECT_FALSE(cut.contains(QString::fromUtf8("日")));
}

} // namespace

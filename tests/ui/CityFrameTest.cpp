/*
 * Checks the city page: what its labels show for a record, and where its nation button leads. A
 * test edits `world` first, then LoadWorld loads it, puts the city page in front and fills its
 * list, and ShowItem selects the line to examine.
 */
#include "UiTest.h"

#include "ScopedEnvironment.h"
#include "TSpeedButton.h"
#include "krCityFrame.h"
#include "krNationFrame.h"

#include <QLabel>
#include <QPushButton>

#include <climits>
#include <cstring>

namespace {

class CityFrameTest : public UiTest {
protected:
    World world = GenerateWorld(SmallWorld());
    TCityFrame* frame = nullptr;

    // `frame` is null until this runs. It is fetched again on each call, since a test that repeats
    // StartUp needs the frame of the current MainForm.
    void LoadWorld() {
        Load(world);
        frame = MainForm->CityFrame;
        MainForm->MainPageControl->setCurrentWidget(MainForm->SheetCity);
        QTest::mouseClick(frame->btLoadAll, Qt::LeftButton);
    }
};

TEST_F(CityFrameTest, NumberNameAndCoordinates) {
    struct Case {
        double latitude, longitude;
        const char* text;
    };
    // The format gives three decimals and at least two digits before the point, with the sign in
    // front: -0.25 becomes -00.250. Rounding may add to the whole part, as -179.9996 becomes
    // -180.000.
    const Case cases[] = {
        {51.5, -0.25, "51.500, -00.250"},
        {5.125, 151.25, "05.125, 151.250"},
        {-5.0004, 0, "-05.000, 00.000"},
        {12.3456, -179.9996, "12.346, -180.000"},
    };
    for (size_t k = 0; k < std::size(cases); ++k) {
        world.Cities[k].Latitude = cases[k].latitude;
        world.Cities[k].Longitude = cases[k].longitude;
    }
    world.Cities[1].ID = 9; // the number shown is the position
    // A name of 26 bytes; byte 30 is not part of it. Lists and name lines
    // read windows-1250.
    std::memset(world.Cities[2].Name, 'c', sizeof world.Cities[2].Name);
    // Byte 0xA5 is U+0104 in windows-1250 but the yen sign in windows-1252, so the expected text
    // tells the two pages apart.
    world.Cities[2].Name[0] = '\xA5';
    LoadWorld();

    for (size_t k = 0; k < std::size(cases); ++k) {
        frame->ShowItem(static_cast<int32_t>(k));
        EXPECT_EQ(frame->edCoords->text(), cases[k].text) << k;
        EXPECT_EQ(frame->edId->text(), QString::number(k));
    }
    frame->ShowItem(2);
    EXPECT_EQ(frame->edName->text(), QString(u'\u0104') + QString(25, 'c'));
    EXPECT_EQ(frame->laCoords->text(), "Lantitude, Longitude");
    EXPECT_EQ(frame->laAttraction->text(), "Attraction");
}

// A nation's short name beside a city's nation button is shown in the code
// page of the user's locale, which start-up reads from the environment.
TEST_F(CityFrameTest, TheNationBesideTheButtonIsShownInTheCodePageOfTheUsersLocale) {
    // Six bytes are copied: five letters and the closing zero.
    std::memcpy(world.Nations[0].ShortName, "\xC8\x65\x73\x6B\x6F", 6);
    world.Cities[0].NationIndex = 0;
    struct Case {
        const char* locale;
        const char* shown;
    } cases[] = {{"cs_CZ.UTF-8", "Česko"}, {"de_DE.UTF-8", "Èesko"}, {"C", "Èesko"}};
    for (const Case& c : cases) {
        // Declared ahead of StartUp, or start-up would not see this round's locale.
        ScopedEnvironment locale("LC_ALL", c.locale);
        StartUp();
        MainForm->show();
        LoadWorld();
        frame->ShowItem(0);
        ASSERT_EQ(frame->ShownRecord(), 0);
        EXPECT_EQ(frame->edNation->text(), QString::fromUtf8(c.shown)) << c.locale;
    }
}

TEST_F(CityFrameTest, ANationOutsideTheTableShowsNoneAndDisablesTheJump) {
    // A short name of 26 bytes in the default code page (windows-1252).
    TcmNationRec& named = world.Nations[2];
    std::memset(named.ShortName, 's', sizeof named.ShortName);
    named.ShortName[0] = '\xA5';
    const QString shortName2 = QString(u'\u00A5') + QString(25, 's');
    const int32_t nations = static_cast<int32_t>(world.Nations.size());

    struct Case {
        int32_t nation;
        bool present;
    };
    // Indexes 0 to nations - 1 are present. -1, the value just past the end and both int32_t
    // extremes are not, so the range needs a lower and an upper bound.
    const Case cases[] = {{2, true},           {0, true},        {-1, false},
                          {INT_MIN, false},    {nations, false}, {nations + 100, false},
                          {nations - 1, true}, {INT_MAX, false}};
    for (size_t k = 0; k < std::size(cases); ++k)
        world.Cities[k].NationIndex = cases[k].nation;
    LoadWorld();

    for (size_t k = 0; k < std::size(cases); ++k) {
        const Case& c = cases[k];
        frame->ShowItem(static_cast<int32_t>(k));
        EXPECT_EQ(frame->btNation->isEnabled(), c.present) << c.nation;
        if (c.present) {
            // The button keeps the target's index in Tag; the text alone would not tell two
            // nations with the same short name apart.
            EXPECT_EQ(frame->btNation->Tag, c.nation);
            EXPECT_EQ(frame->edNation->text(),
                      c.nation == 2 ? shortName2
                                    : QString::fromLatin1(FieldText<26>(
                                          world.Nations[static_cast<size_t>(c.nation)].ShortName)));
        } else {
            EXPECT_EQ(frame->edNation->text(), "none") << c.nation;
        }
    }
    // A disabled button leads nowhere.
    frame->ShowItem(4);
    // Record 4 holds the index `nations`, the first one past the table.
    QTest::mouseClick(frame->btNation, Qt::LeftButton);
    EXPECT_EQ(MainForm->MainPageControl->currentWidget(), MainForm->SheetCity);
    // LoadWorld fills the city list alone, so the nation list stays empty unless the jump ran.
    EXPECT_TRUE(MainForm->NationFrame->IndexMap.empty());
    EXPECT_TRUE(Errors().isEmpty());
}

TEST_F(CityFrameTest, TheNationButtonListsExactlyThatNationOnTheNationPage) {
    world.Cities[3].NationIndex = 4;
    LoadWorld();
    // The jump replaces the list on the nation page but must leave the text in its search box
    // alone.
    MainForm->NationFrame->SearchEdit->setText("kept");
    frame->ShowItem(3);
    QTest::mouseClick(frame->btNation, Qt::LeftButton);
    EXPECT_EQ(MainForm->MainPageControl->currentWidget(), MainForm->SheetNation);
    EXPECT_EQ(MainForm->NationFrame->IndexMap, std::vector<int32_t>{4});
    EXPECT_EQ(MainForm->NationFrame->ShownRecord(), 4);
    EXPECT_EQ(MainForm->NationFrame->SearchEdit->text(), "kept");
    EXPECT_TRUE(Errors().isEmpty());
}

} // namespace

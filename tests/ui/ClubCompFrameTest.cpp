/*
 * Checks the club competition page: its number and name line, the nation and continent it refers
 * to, and the jumps from its buttons to other pages. A test changes `world`, calls LoadWorld to
 * load it and list the competitions, then picks one with ShowItem. The jump tests read the target
 * page's IndexMap and ShownRecord to see which records were listed there.
 */
#include "UiTest.h"

#include "TListBox.h"
#include "TSpeedButton.h"
#include "krClubCompFrame.h"
#include "krClubFrame.h"
#include "krContinentFrame.h"

#include <QLabel>
#include <QPushButton>

#include <climits>
#include <cstring>

namespace {

class ClubCompFrameTest : public UiTest {
protected:
    World world = GenerateWorld(SmallWorld());
    TClubCompFrame* frame = nullptr;

    // Loading all makes line k stand for record k, which lets the tests pass record numbers to
    // ShowItem.
    void LoadWorld() {
        Load(world);
        frame = MainForm->ClubCompFrame;
        MainForm->MainPageControl->setCurrentWidget(MainForm->SheetClubComp);
        QTest::mouseClick(frame->btLoadAll, Qt::LeftButton);
    }
};

TEST_F(ClubCompFrameTest, NumberIsTheIdAndTheNameLineKeepsBothSeparators) {
    TcmClubCompRec& gaps = world.ClubComps[1];
    // An ID unlike the position, 1, shows which of the two the label prints.
    gaps.ID = 40;
    SetText(gaps.Name, "Cup");
    SetText(gaps.ShortName, "");
    SetText(gaps.Abbreviation, "CP");
    // Every text fills its width; bytes 55 and 82 are not part of them.
    TcmClubCompRec& full = world.ClubComps[2];
    std::memset(full.Name, 'N', sizeof full.Name);
    std::memset(full.ShortName, 's', sizeof full.ShortName);
    // Four bytes without a closing zero, so reading must stop at the field's width.
    std::memcpy(full.Abbreviation, "ABCD", 4);
    LoadWorld();

    frame->ShowItem(1);
    EXPECT_EQ(frame->edId->text(), "40");
    EXPECT_EQ(frame->edName->text(), "Cup /  / CP");
    frame->ShowItem(2);
    EXPECT_EQ(frame->edId->text(), "2");
    EXPECT_EQ(frame->edName->text(), QString(51, 'N') + " / " + QString(26, 's') + " / ABCD");
    EXPECT_EQ(frame->ItemsList->LineText(2), QString(51, 'N'));
    EXPECT_EQ(frame->laReputation->text(), "Reputation");
    EXPECT_EQ(frame->btListClub->text(), "List Clubs");
    EXPECT_TRUE(frame->btListClub->isEnabled());
}

TEST_F(ClubCompFrameTest, NegativeReferencesAndOnesBeyondTheTablesShowNoneWithTheJumpDisabled) {
    const int32_t nations = static_cast<int32_t>(world.Nations.size());
    const int32_t continents = static_cast<int32_t>(world.Continents.size());
    // A nation name of 51 bytes in the default code page (windows-1252).
    std::memset(world.Nations[5].Name, 'n', sizeof world.Nations[5].Name);
    world.Nations[5].Name[0] = '\xA5';
    std::memset(world.Continents[2].Name, 'k', sizeof world.Continents[2].Name);

    struct Case {
        int32_t nation, continent;
        QString nationText, continentText;
    };
    // Cases 0 and 1 hold valid indexes; the others are negative, equal to the table size or beyond
    // it. In a table of n records, n - 1 is the last valid index and n already shows "none".
    const Case cases[] = {
        {0, 0, QString::fromLatin1(FieldText<51>(world.Nations[0].Name)),
         QString::fromLatin1(FieldText<26>(world.Continents[0].Name))},
        {5, 2, QString(u'\u00A5') + QString(50, 'n'), QString(26, 'k')},
        {-1, -1, "none", "none"},
        {-7, INT_MIN, "none", "none"},
        {nations, continents, "none", "none"},
        {INT_MAX, continents + 1, "none", "none"},
    };
    for (size_t k = 0; k < std::size(cases); ++k) {
        world.ClubComps[k].NationIndex = cases[k].nation;
        world.ClubComps[k].ContinentIndex = cases[k].continent;
    }
    LoadWorld();

    for (size_t k = 0; k < std::size(cases); ++k) {
        const Case& c = cases[k];
        frame->ShowItem(static_cast<int32_t>(k));
        EXPECT_EQ(frame->edNation->text(), c.nationText) << k;
        EXPECT_EQ(frame->edContinent->text(), c.continentText) << k;
        // Whether a record is present follows from the expected text, so "none" in the table above
        // also stands for a disabled button.
        const bool nation = c.nationText != "none", continent = c.continentText != "none";
        EXPECT_EQ(frame->btNation->isEnabled(), nation) << k;
        EXPECT_EQ(frame->btContinent->isEnabled(), continent) << k;
        // The Tag is compared only for a valid reference; nothing is assumed about its value
        // behind a disabled button.
        if (nation) {
            EXPECT_EQ(frame->btNation->Tag, c.nation);
        }
        if (continent) {
            EXPECT_EQ(frame->btContinent->Tag, c.continent);
        }
    }
    EXPECT_TRUE(Errors().isEmpty());
}

TEST_F(ClubCompFrameTest, TheContinentButtonListsExactlyThatContinentOnTheContinentPage) {
    world.ClubComps[4].ContinentIndex = 2;
    LoadWorld();
    frame->ShowItem(4);
    QTest::mouseClick(frame->btContinent, Qt::LeftButton);
    EXPECT_EQ(MainForm->MainPageControl->currentWidget(), MainForm->SheetContinent);
    EXPECT_EQ(MainForm->ContinentFrame->IndexMap, std::vector<int32_t>{2});
    EXPECT_EQ(MainForm->ContinentFrame->ShownRecord(), 2);
    // A record is on show, so the panel with its fields must not be hidden.
    EXPECT_FALSE(MainForm->ContinentFrame->EditPanel->isHidden());
}

TEST_F(ClubCompFrameTest, ListClubsListsTheClubsWhoseCurrentDivisionItIs) {
    // Generated clubs may already refer to competition 5; clearing the three fields leaves the
    // references set below as the only ones.
    for (TcmClubRec& club : world.Clubs) {
        club.DivisionIndex = -1;
        club.LastDivisionIndex = -1;
        club.ReserveDivisionIndex = -1;
    }
    // Clubs 1 and 2 refer to competition 5 through their last and reserve divisions and must not
    // be listed; clubs 0 and 7 do so through the current one.
    world.Clubs[0].DivisionIndex = 5;
    world.Clubs[1].LastDivisionIndex = 5;
    world.Clubs[2].ReserveDivisionIndex = 5;
    world.Clubs[7].DivisionIndex = 5;
    LoadWorld();

    frame->ShowItem(5);
    QTest::mouseClick(frame->btListClub, Qt::LeftButton);
    EXPECT_EQ(MainForm->MainPageControl->currentWidget(), MainForm->SheetClub);
    EXPECT_EQ(MainForm->ClubFrame->IndexMap, (std::vector<int32_t>{0, 7}));
    EXPECT_EQ(MainForm->ClubFrame->ShownRecord(), 0);
    EXPECT_TRUE(Errors().isEmpty());
}

} // namespace

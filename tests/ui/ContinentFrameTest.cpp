/*
 * Checks the continent page, then runs one shared failure test over four record pages. The
 * fixture's LoadWorld loads the world and brings the page to the front but does not fill the list,
 * so its tests click the load button themselves before ShowItem. The parameterised test adds a
 * list line with no record behind it and clicks that line to make the show fail.
 */
#include "UiTest.h"

#include "TListBox.h"
#include "krCityFrame.h"
#include "krClubCompFrame.h"
#include "krContinentFrame.h"
#include "krNationFrame.h"
#include "krStadiumFrame.h"
#include "krStore.h"

#include <QLabel>
#include <QPushButton>

#include <cstring>
#include <functional>

namespace {

class ContinentFrameTest : public UiTest {
protected:
    World world = GenerateWorld(SmallWorld());
    TContinentFrame* frame = nullptr;

    void LoadWorld() {
        Load(world);
        frame = MainForm->ContinentFrame;
        MainForm->MainPageControl->setCurrentWidget(MainForm->SheetContinent);
    }
};

TEST_F(ContinentFrameTest, NumberNameAndFederationLines) {
    TcmContinentRec& gaps = world.Continents[1];
    gaps.ID = 7; // the number shown is the position, not the ID
    SetText(gaps.Name, "Oceania");
    SetText(gaps.Abbreviation, "");
    SetText(gaps.AltName, "Pacific");
    SetText(gaps.FederationName, "Oceania FC");
    SetText(gaps.FederationShortName, "");
    // Every text fills its width; the byte behind Name, FederationName and
    // FederationShortName is not part of them.
    TcmContinentRec& full = world.Continents[2];
    std::memset(full.Name, 'N', sizeof full.Name);
    std::memcpy(full.Abbreviation, "ABCD", 4);
    std::memset(full.AltName, 'a', sizeof full.AltName);
    std::memset(full.FederationName, 'F', sizeof full.FederationName);
    std::memset(full.FederationShortName, 'S', sizeof full.FederationShortName);
    LoadWorld();
    QTest::mouseClick(frame->btLoadAll, Qt::LeftButton);

    struct Case {
        int line;
        QString id, name, federation;
    };
    // Empty texts keep their separators, so an empty abbreviation leaves two spaces between the
    // slashes. The second case expects the texts cut at 26, 4 and 26 bytes, then at 101 and 26.
    const Case cases[] = {
        {1, "1", "Oceania /  / Pacific", "Oceania FC / "},
        {2, "2", QString(26, 'N') + " / ABCD / " + QString(26, 'a'),
         QString(101, 'F') + " / " + QString(26, 'S')},
    };
    for (const Case& c : cases) {
        frame->ShowItem(c.line);
        EXPECT_EQ(frame->edId->text(), c.id) << c.line;
        EXPECT_EQ(frame->edName->text(), c.name) << c.line;
        EXPECT_EQ(frame->edFederation->text(), c.federation) << c.line;
    }
    EXPECT_TRUE(frame->btListNation->isEnabled());
    EXPECT_EQ(frame->laRegionalStrength->text(), "Regional Strength");
    EXPECT_EQ(frame->btListNation->text(), "List Nations");
}

TEST_F(ContinentFrameTest, ListNationsListsTheNationsOfTheContinentOnShow) {
    for (size_t i = 0; i < world.Nations.size(); ++i)
        world.Nations[i].ContinentIndex = static_cast<int32_t>(i % 2); // continent 2 has none
    world.Continents[1].ID = 2;                                        // the key is the position
    LoadWorld();
    QTest::mouseClick(frame->btLoadAll, Qt::LeftButton);

    frame->ShowItem(1);
    QTest::mouseClick(frame->btListNation, Qt::LeftButton);
    EXPECT_EQ(MainForm->MainPageControl->currentWidget(), MainForm->SheetNation);
    // With i % 2, nations 1, 3 and 5 belong to continent 1. Matching by its ID, 2, would find
    // none.
    EXPECT_EQ(MainForm->NationFrame->IndexMap, (std::vector<int32_t>{1, 3, 5}));
    EXPECT_EQ(MainForm->NationFrame->ShownRecord(), 1);

    // The jump left the nation page in front, so the continent page comes back before its button
    // is clicked.
    MainForm->MainPageControl->setCurrentWidget(MainForm->SheetContinent);
    frame->ShowItem(2);
    QTest::mouseClick(frame->btListNation, Qt::LeftButton);
    EXPECT_EQ(MainForm->MainPageControl->currentWidget(), MainForm->SheetNation);
    // A continent without nations still leads to the nation page, and the three nations listed
    // before must be gone.
    EXPECT_TRUE(MainForm->NationFrame->IndexMap.empty());
    EXPECT_TRUE(MainForm->NationFrame->EditPanel->isHidden());
    EXPECT_TRUE(Errors().isEmpty());
}

// The continent, city, club-competition and stadium frames alike.
struct FailingShowCase {
    const char* name;
    // Called inside the test: the case table is set up before the tests start, too early to read
    // MainForm or a record count.
    std::function<TVirtualFrame*()> frame;
    std::function<int32_t()> count;
};

// GoogleTest finds this overload by argument type when it prints a parameter; without it, a
// failure would show raw bytes.
void PrintTo(const FailingShowCase& c, std::ostream* os) {
    *os << c.name;
}

class FailingShow : public UiTest, public ::testing::WithParamInterface<FailingShowCase> {};

TEST_P(FailingShow, AShowItemThatStopsAtAnErrorLeavesTheEditPanelHiddenAndSaveWritesNothing) {
    Load(GenerateWorld(SmallWorld()));
    TVirtualFrame* frame = GetParam().frame();
    MainForm->MainPageControl->setCurrentWidget(frame->parentWidget());
    QTest::mouseClick(frame->btLoadAll, Qt::LeftButton);
    // A record has to be on show first, or the -1 expected after the failure would prove nothing.
    ASSERT_EQ(frame->ShownRecord(), 0);
    const std::string before = file->Bytes();

    // A line whose record the table does not hold.
    frame->IndexMap.push_back(GetParam().count());
    // Line and IndexMap entry are added together, as line n stands for IndexMap[n]. The entry is
    // the table's count, one past the last valid index: with 3 records, it is 3.
    frame->ItemsList->AddLine("stray");
    const int line = frame->ItemsList->Count() - 1;
    QTest::mouseClick(
        frame->ItemsList->viewport(), Qt::LeftButton, {},
        frame->ItemsList->visualRect(frame->ItemsList->model()->index(line, 0)).center());

    EXPECT_EQ(Errors(), QStringList{"Range check error."});
    EXPECT_TRUE(frame->EditPanel->isHidden());
    EXPECT_EQ(frame->ShownRecord(), -1);
    // Called directly, because the save itself must write nothing, whether or not the panel is
    // hidden.
    frame->btUpdateClick();
    EXPECT_TRUE(SameBytes(file->Bytes(), before));
}

const FailingShowCase FailingShowCases[] = {
    {"Continent", [] { return MainForm->ContinentFrame; }, [] { return cmContinents.Count; }},
    {"City", [] { return MainForm->CityFrame; }, [] { return cmCities.Count; }},
    {"ClubComp", [] { return MainForm->ClubCompFrame; }, [] { return cmClubComps.Count; }},
    {"Stadium", [] { return MainForm->StadiumFrame; }, [] { return cmStadiums.Count; }},
};

// The lambda's result becomes part of the test name, so the names must be unique and use only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(RecordFrames, FailingShow, ::testing::ValuesIn(FailingShowCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace

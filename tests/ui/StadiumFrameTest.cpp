/*
 * Checks how the stadium page shows, links and saves stadium records, working through the main
 * window and the savegame's bytes. A test first changes records in the generated `world`, then
 * calls LoadWorld, which opens that world and lists all stadiums, and only then uses `frame`.
 * Changes to `world` after that point do not reach the page. Saving tests take a record from
 * `world`, apply the expected changes and compare the whole file, so a stray write anywhere is
 * caught.
 */
#include "UiTest.h"

#include "TListBox.h"
#include "TRxCalcEdit.h"
#include "TSpeedButton.h"
#include "TestWaits.h"
#include "krCityFrame.h"
#include "krStadiumFrame.h"
#include "krStore.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include <climits>
#include <cstring>

namespace {

class StadiumFrameTest : public UiTest {
protected:
    // Each test gets a new fixture object, so records changed by one test do not carry over to the
    // next.
    World world = GenerateWorld(SmallWorld());
    TStadiumFrame* frame = nullptr;

    // Must run after the records are prepared and before `frame` is used, which is null until
    // then. View All puts stadium k on line k, which lets the tests pass a record number to
    // ShowItem.
    void LoadWorld() {
        Load(world);
        frame = MainForm->StadiumFrame;
        MainForm->MainPageControl->setCurrentWidget(MainForm->SheetStadium);
        QTest::mouseClick(frame->btLoadAll, Qt::LeftButton);
    }
};

// Covers the display limits: a negative capacity appears as 0, the largest 32-bit value appears in
// full with its separators, and any nonzero byte ticks a box.
TEST_F(StadiumFrameTest, NumberNameCapacitiesAndCheckBoxes) {
    struct Case {
        int32_t capacity, seating, expansion;
        uint8_t covered, heating;
        const char *capText, *seatText, *expText;
    };
    // The second case has more seats than capacity and a heating byte of 7: the page shows both
    // capacities as stored and treats 7 like 255.
    const Case cases[] = {
        {-5, 0, INT_MIN, 1, 0, "0", "0", "0"},
        {1234567, 2000000, 0, 0, 7, "1,234,567", "2,000,000", "0"},
        {INT_MAX, 1, 20000, 255, 255, "2,147,483,647", "1", "20,000"},
    };
    for (size_t k = 0; k < std::size(cases); ++k) {
        TcmStadiumRec& s = world.Stadiums[k];
        s.Capacity = cases[k].capacity;
        s.SeatingCapacity = cases[k].seating;
        s.ExpansionCapacity = cases[k].expansion;
        s.Covered = cases[k].covered;
        s.UnderSoilHeating = cases[k].heating;
    }
    world.Stadiums[1].ID = 30; // the number shown is the ID
    // A name of 51 bytes; byte 55 is not part of it.
    std::memset(world.Stadiums[2].Name, 'S', sizeof world.Stadiums[2].Name);
    LoadWorld();

    for (size_t k = 0; k < std::size(cases); ++k) {
        const Case& c = cases[k];
        frame->ShowItem(static_cast<int32_t>(k));
        EXPECT_EQ(frame->edCap->text(), c.capText) << k;
        EXPECT_EQ(frame->edSeatCap->text(), c.seatText) << k;
        EXPECT_EQ(frame->edExpCap->text(), c.expText) << k;
        EXPECT_EQ(frame->edCovered->isChecked(), c.covered != 0) << k;
        EXPECT_EQ(frame->edUnderSoilHeating->isChecked(), c.heating != 0) << k;
    }
    frame->ShowItem(1);
    EXPECT_EQ(frame->edId->text(), "30");
    frame->ShowItem(2);
    EXPECT_EQ(frame->edId->text(), "2");
    // The name fills its field with no terminating zero, so the reader has to stop at the field's
    // length.
    EXPECT_EQ(frame->edName->text(), QString(51, 'S'));
    EXPECT_TRUE(frame->edCovered->font().bold());
    EXPECT_TRUE(frame->edUnderSoilHeating->font().bold());
    EXPECT_EQ(frame->CapGroupBox->title(), "Capacity");
    EXPECT_EQ(frame->laSeatCap->text(), "Seating");
    EXPECT_EQ(frame->laExpCap->text(), "Expansion");
    EXPECT_EQ(frame->laCity->text(), "City");
    EXPECT_EQ(frame->laNearby->text(), "Nearby Stadium");
}

TEST_F(StadiumFrameTest, CityAndNearbyStadiumOutsideTheirTablesShowNoneWithTheJumpDisabled) {
    // A table's record count is the first index beyond it, which makes it the sharpest test of the
    // upper bound.
    const int32_t cities = static_cast<int32_t>(world.Cities.size());
    const int32_t stadiums = static_cast<int32_t>(world.Stadiums.size());
    // A city name of 26 bytes in the default code page (windows-1252).
    std::memset(world.Cities[3].Name, 'c', sizeof world.Cities[3].Name);
    world.Cities[3].Name[0] = '\xA5';
    SetText(world.Stadiums[6].Name, "Old Ground");

    struct Case {
        int32_t city, nearby;
        QString cityText, nearbyText;
    };
    // Index 0 is a valid target and must not be mistaken for none. The negative, just-too-large
    // and extreme values must all end as "none" without an error.
    const Case cases[] = {
        {3, 6, QString(u'\u00A5') + QString(25, 'c'), "Old Ground"},
        {0, 0, QString::fromLatin1(FieldText<26>(world.Cities[0].Name)),
         QString::fromLatin1(FieldText<51>(world.Stadiums[0].Name))},
        {-1, -1, "none", "none"},
        {cities, stadiums, "none", "none"},
        {INT_MIN, -2, "none", "none"},
        {INT_MAX, INT_MAX, "none", "none"},
    };
    for (size_t k = 0; k < std::size(cases); ++k) {
        world.Stadiums[k].CityIndex = cases[k].city;
        world.Stadiums[k].NearbyStadiumIndex = cases[k].nearby;
    }
    LoadWorld();

    for (size_t k = 0; k < std::size(cases); ++k) {
        const Case& c = cases[k];
        frame->ShowItem(static_cast<int32_t>(k));
        EXPECT_EQ(frame->edCity->text(), c.cityText) << k;
        EXPECT_EQ(frame->edNearby->text(), c.nearbyText) << k;
        // The expected button state follows from the expected text, which works because no real
        // name in the cases is "none".
        const bool city = c.cityText != "none", nearby = c.nearbyText != "none";
        EXPECT_EQ(frame->btCity->isEnabled(), city) << k;
        EXPECT_EQ(frame->btStadium->isEnabled(), nearby) << k;
        // The Tag is the record a click jumps to, so it is checked only where the button can be
        // clicked.
        if (city) {
            EXPECT_EQ(frame->btCity->Tag, c.city);
        }
        if (nearby) {
            EXPECT_EQ(frame->btStadium->Tag, c.nearby);
        }
    }
    EXPECT_TRUE(Errors().isEmpty());
}

TEST_F(StadiumFrameTest, TheJumpButtonsLeadToTheCityAndReplaceTheListByTheNearbyStadium) {
    world.Stadiums[5].CityIndex = 11;
    world.Stadiums[5].NearbyStadiumIndex = 2;
    // Stadium 2 is where the jump lands. Without a neighbour of its own, it shows that the button
    // is set anew for the record arrived at.
    world.Stadiums[2].NearbyStadiumIndex = -1;
    LoadWorld();

    frame->ShowItem(5);
    QTest::mouseClick(frame->btStadium, Qt::LeftButton);
    EXPECT_EQ(MainForm->MainPageControl->currentWidget(), MainForm->SheetStadium);
    EXPECT_EQ(frame->IndexMap, std::vector<int32_t>{2});
    EXPECT_EQ(frame->ItemsList->Count(), 1);
    EXPECT_EQ(frame->ShownRecord(), 2);
    EXPECT_FALSE(frame->btStadium->isEnabled());

    // The jump has replaced the list, so stadium 5 must be listed again before its city button can
    // be used.
    frame->ClearList();
    frame->AddItem(5);
    frame->ShowItem(0);
    QTest::mouseClick(frame->btCity, Qt::LeftButton);
    EXPECT_EQ(MainForm->MainPageControl->currentWidget(), MainForm->SheetCity);
    EXPECT_EQ(MainForm->CityFrame->IndexMap, std::vector<int32_t>{11});
    EXPECT_EQ(MainForm->CityFrame->ShownRecord(), 11);
    EXPECT_TRUE(Errors().isEmpty());
}

TEST_F(StadiumFrameTest, SaveWritesTheCapacitiesClampedAndTheBoxesAs255Or0AtTheShownPosition) {
    TcmStadiumRec& s = world.Stadiums[4];
    SetText(s.Name, "Riverside");
    s.ID = 1; // saved at its position all the same
    s.Capacity = -5;
    s.SeatingCapacity = 5000; // above the capacity: nothing relates the two
    s.ExpansionCapacity = 0;
    s.Covered = 1;
    s.UnderSoilHeating = 0;
    LoadWorld();
    const std::string before = file->Bytes();

    // The search leaves stadium 4 on a line with another number, so a save that used the line
    // number or the ID of 1 would write to the wrong place.
    SearchFor(frame, "Riverside");
    ASSERT_EQ(frame->ShownRecord(), 4);
    QTest::mouseClick(frame->btUpdate, Qt::LeftButton);
    // Starting from the stored record keeps the ID, the name and the seating of 5000 in the
    // expectation. Only the clamped capacity and the box stored as 1 change on an unedited save.
    TcmStadiumRec r = world.Stadiums[4];
    r.Capacity = 0;
    r.Covered = 255;
    EXPECT_TRUE(SameBytes(file->Bytes(), WithRecord(before, cmStadiums.DataOffset, 4, r)));

    frame->edCap->SetValue(42000);
    // On the box itself: the check box is wider than its caption.
    for (QCheckBox* box : {frame->edCovered, frame->edUnderSoilHeating})
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(7, box->height() / 2));
    // The old file can serve as the base again, because WithRecord puts in the whole of record 4.
    QTest::mouseClick(frame->btUpdate, Qt::LeftButton);
    r.Capacity = 42000;
    r.Covered = 0;
    r.UnderSoilHeating = 255;
    EXPECT_TRUE(SameBytes(file->Bytes(), WithRecord(before, cmStadiums.DataOffset, 4, r)));
    EXPECT_TRUE(Messages().isEmpty());
    EXPECT_TRUE(Errors().isEmpty());
}

TEST_F(StadiumFrameTest, TabWalksTheCapacitiesAndBoxesToSaveAndATypedCapacityIsSaved) {
    world.Stadiums[0].Capacity = 0;
    LoadWorld();
    ASSERT_TRUE(ActivateAndWait(MainForm));

    frame->edCap->setFocus(Qt::OtherFocusReason);
    EXPECT_EQ(frame->edCap->text(), "0") << "zero is shown, not an empty box";
    frame->edCap->selectAll();
    // The first seven digits make "1,234,567"; an eighth would need ten characters with its
    // separators, so it is not taken.
    QTest::keyClicks(frame->edCap, "12345678"); // nine characters once grouped
    EXPECT_EQ(frame->edCap->text(), "1,234,567");

    const QWidget* order[] = {frame->edSeatCap, frame->edExpCap, frame->edCovered,
                              frame->edUnderSoilHeating, frame->btUpdate};
    for (const QWidget* next : order) {
        // The key goes to whatever has the focus, so after one wrong stop the following checks are
        // likely to fail as well.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::qWait(20);
        EXPECT_EQ(QApplication::focusWidget(), next) << next->objectName().toStdString();
    }
    EXPECT_EQ(frame->edCap->text(), "1,234,567");
    // Space presses the focused button, so the whole path from typing to saving needs no mouse.
    QTest::keyClick(frame->btUpdate, Qt::Key_Space);
    int32_t inFile = 0;
    // The capacity is the four-byte field at offset 60 of the record, and stadium 0 starts at the
    // table's own offset.
    std::memcpy(&inFile, file->Bytes().data() + cmStadiums.DataOffset + 60, 4);
    EXPECT_EQ(inFile, 1234567);
    EXPECT_TRUE(Errors().isEmpty());
}

} // namespace

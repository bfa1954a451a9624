// The continent, city and club-competition frames each edit one number of a
// record: a stored value outside the edit's limits is shown clamped and saved
// so, at the position the record was listed from; a typed value is saved as
// the edit takes it, and one outside the limits is refused on leaving.
#include "UiTest.h"

#include "TRxCalcEdit.h"
#include "TestWaits.h"
#include "krCityFrame.h"
#include "krClubCompFrame.h"
#include "krContinentFrame.h"
#include "krStore.h"

#include <QApplication>
#include <QPushButton>

#include <cstring>
#include <string>
#include <vector>

namespace {

struct TValue {
    double stored;
    const char* shown;
    double saved;
};

struct TNumberFrame {
    const char* edit;
    TVirtualFrame* (*frame)();
    QWidget* (*sheet)(); // the frame's page
    // Record k of the world holds `value`, is found by `name` and has `id`.
    void (*store)(World& world, size_t k, double value, const std::string& name, int32_t id);
    int32_t (*dataOffset)(); // of the loaded table
    size_t recordSize;
    int fieldOffset, fieldSize; // a field of 8 bytes is a 64-bit float, else unsigned
    std::vector<TValue> values; // record k stores values[k]
    std::vector<int32_t> ids;   // and has ids[k]
    // A typed text, what the edit takes of it and saves; one outside the limits.
    const char* typed;
    const char* taken;
    double typedSaved;
    const char* outside;
    const char* message;
};

const TNumberFrame NumberFrames[] = {
    {"edStrength",
     []() -> TVirtualFrame* { return MainForm->ContinentFrame; },
     []() -> QWidget* { return MainForm->SheetContinent; },
     [](World& w, size_t k, double value, const std::string& name, int32_t id) {
         w.Continents[k].RegionalStrength = value;
         SetText(w.Continents[k].Name, name);
         w.Continents[k].ID = id;
     },
     [] { return cmContinents.DataOffset; },
     sizeof(TcmContinentRec),
     190,
     8,
     {{0.3, "0.50", 0.5}, {1.7, "1.00", 1.0}, {0.95, "0.95", 0.95}},
     {0, 1, 0}, // saved at its position all the same
     "0.755",   // the third decimal is not taken
     "0.75",
     0.75,
     "0.4",
     "Value must be between 0.50 and 1.00."},
    {"edAttraction",
     []() -> TVirtualFrame* { return MainForm->CityFrame; },
     []() -> QWidget* { return MainForm->SheetCity; },
     [](World& w, size_t k, double value, const std::string& name, int32_t id) {
         w.Cities[k].Attraction = static_cast<uint8_t>(value);
         SetText(w.Cities[k].Name, name);
         w.Cities[k].ID = id;
     },
     [] { return cmCities.DataOffset; },
     sizeof(TcmCityRec),
     51,
     1,
     {{0, "1", 1}, {25, "20", 20}, {255, "20", 20}, {7, "7", 7}},
     {0, 1, 2, 0},
     "123", // two characters at most
     "12",
     12,
     "21",
     "Value must be between 1 and 20."},
    {"edReputation",
     []() -> TVirtualFrame* { return MainForm->ClubCompFrame; },
     []() -> QWidget* { return MainForm->SheetClubComp; },
     [](World& w, size_t k, double value, const std::string& name, int32_t id) {
         w.ClubComps[k].Reputation = static_cast<uint16_t>(value);
         SetText(w.ClubComps[k].Name, name);
         w.ClubComps[k].ID = id;
     },
     [] { return cmClubComps.DataOffset; },
     sizeof(TcmClubCompRec),
     105,
     2,
     {{25, "20", 20}, {65535, "20", 20}, {0, "0", 0}, {13, "13", 13}},
     {0, 3, 2, 77}, // saved where it was listed from, whatever its ID says
     "-15",         // no minus sign below a minimum of 0
     "15",
     15,
     "21",
     "Value must be between 0 and 20."},
};

class OneNumberFrameTest : public UiTest {
protected:
    World world = GenerateWorld(SmallWorld());

    // A fresh program on the frame's page, with `w` loaded.
    TVirtualFrame* LoadOn(const TNumberFrame& f, const World& w) {
        StartUp();
        MainForm->show();
        dialogs->calls.clear();
        Load(w);
        MainForm->MainPageControl->setCurrentWidget(f.sheet());
        return f.frame();
    }

    // The savegame with the field of record k holding `value`.
    static std::string WithField(std::string file, const TNumberFrame& f, size_t k, double value) {
        unsigned char bytes[8] = {};
        if (f.fieldSize == 8) {
            std::memcpy(bytes, &value, 8);
        } else {
            auto n = static_cast<uint64_t>(value);
            for (int i = 0; i < f.fieldSize; ++i, n >>= 8)
                bytes[i] = static_cast<unsigned char>(n & 0xFF);
        }
        const size_t at = static_cast<size_t>(f.dataOffset()) + k * f.recordSize +
                          static_cast<size_t>(f.fieldOffset);
        file.replace(at, static_cast<size_t>(f.fieldSize), reinterpret_cast<char*>(bytes),
                     static_cast<size_t>(f.fieldSize));
        return file;
    }
};

TEST_F(OneNumberFrameTest, AStoredValueIsShownClampedAndSaveWritesOnlyItAtTheListedPosition) {
    for (const TNumberFrame& f : NumberFrames) {
        SCOPED_TRACE(f.edit);
        World w = world;
        for (size_t k = 0; k < f.values.size(); ++k)
            f.store(w, k, f.values[k].stored, "Find " + std::to_string(k), f.ids[k]);
        TVirtualFrame* frame = LoadOn(f, w);
        auto* edit = frame->findChild<TRxCalcEdit*>(f.edit);
        ASSERT_NE(edit, nullptr);
        std::string expected = file->Bytes();

        for (size_t k = 0; k < f.values.size(); ++k) {
            // Listed alone by a search: list line 0, record k.
            SearchFor(frame, QString("Find %1").arg(k));
            ASSERT_EQ(frame->ShownRecord(), static_cast<int32_t>(k));
            EXPECT_EQ(edit->text(), f.values[k].shown) << k;
            QTest::mouseClick(frame->btUpdate, Qt::LeftButton);

            expected = WithField(expected, f, k, f.values[k].saved);
            EXPECT_TRUE(SameBytes(file->Bytes(), expected)) << k;
            EXPECT_EQ(edit->text(), f.values[k].shown) << k << ": Save changes nothing on screen";
        }
        EXPECT_TRUE(Messages().isEmpty());
        EXPECT_TRUE(Errors().isEmpty());
    }
}

TEST_F(OneNumberFrameTest, ATypedValueIsSavedAsTakenAndOneOutsideTheLimitsIsRefused) {
    for (const TNumberFrame& f : NumberFrames) {
        SCOPED_TRACE(f.edit);
        TVirtualFrame* frame = LoadOn(f, world);
        ASSERT_TRUE(ActivateAndWait(MainForm));
        QTest::mouseClick(frame->btLoadAll, Qt::LeftButton); // shows record 0
        const std::string loaded = file->Bytes();
        auto* edit = frame->findChild<TRxCalcEdit*>(f.edit);
        ASSERT_NE(edit, nullptr);
        auto retype = [&](const char* keys) {
            edit->setFocus(Qt::OtherFocusReason);
            edit->selectAll();
            QTest::keyClicks(edit, keys);
            QTest::keyClick(edit, Qt::Key_Tab);
            QCoreApplication::processEvents(); // the queued range message
        };

        retype(f.typed);
        EXPECT_NE(QApplication::focusWidget(), edit);
        EXPECT_EQ(edit->text(), f.taken);
        QTest::mouseClick(frame->btUpdate, Qt::LeftButton);
        EXPECT_TRUE(SameBytes(file->Bytes(), WithField(loaded, f, 0, f.typedSaved)));
        EXPECT_TRUE(Errors().isEmpty());

        retype(f.outside);
        EXPECT_EQ(Errors(), QStringList{f.message});
        EXPECT_EQ(QApplication::focusWidget(), edit);
    }
}

} // namespace

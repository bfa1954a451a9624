#include "UiTest.h"

#include "TRxCalcEdit.h"
#include "krCityFrame.h"
#include "krStore.h"

#include <QFile>
#include <QPushButton>

#include <cstdio>
#include <functional>
#include <sys/stat.h>

// The program writes into the savegame the user opened and into nothing else.
namespace {

class OnlyTheOpenedFile : public UiTest {};

TEST_F(OnlyTheOpenedFile, ASavegameThatNobodyMayWriteIsRefusedAtTheLoad) {
    file = std::make_unique<TempSavegame>(GenerateWorld(SmallWorld()).Builder());
    ASSERT_EQ(::chmod(file->Path().c_str(), 0444), 0);
    LoadFile(file->Path());
    EXPECT_EQ(Errors(),
              QStringList{QString::fromStdString("Cannot open file " + file->Path() + ".")});
    EXPECT_EQ(SavegameStream, nullptr);
    EXPECT_TRUE(MainForm->MainPageControl->isHidden());
    EXPECT_TRUE(MainForm->LoadItem->isEnabled());
}

void PutAt(const std::string& path, const std::string& bytes) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
}

// Once the savegame's name stands for another file, or for none, a Save would
// go into a file that vanishes when the program closes: it is refused whole.
TEST_F(OnlyTheOpenedFile, SaveWritesOnlyIntoTheFileTheUserOpened) {
    using Change = std::function<void(const std::string& path, const std::string& away,
                                      const std::string& bytes)>;
    struct Case {
        const char* what;
        Change change;
        bool written;
    } cases[] = {
        {"a copy renamed over it",
         [](const std::string& path, const std::string& away, const std::string& bytes) {
             PutAt(away, bytes);
             std::rename(away.c_str(), path.c_str());
         },
         false},
        {"deleted",
         [](const std::string& path, const std::string&, const std::string&) {
             std::remove(path.c_str());
         },
         false},
        {"renamed away",
         [](const std::string& path, const std::string& away, const std::string&) {
             std::rename(path.c_str(), away.c_str());
         },
         true},
    };
    World world = GenerateWorld(SmallWorld());
    world.Cities[0].Attraction = 5;
    for (const Case& c : cases) {
        StartUp();
        MainForm->show();
        dialogs->calls.clear();
        Load(world);
        const std::string loaded = file->Bytes();
        const std::string away = file->Path() + ".away";
        c.change(file->Path(), away, loaded);

        TCityFrame* frame = MainForm->CityFrame;
        MainForm->MainPageControl->setCurrentWidget(MainForm->SheetCity);
        QTest::mouseClick(frame->btLoadAll, Qt::LeftButton);
        ASSERT_EQ(frame->ShownRecord(), 0);
        frame->edAttraction->SetValue(12);
        QTest::mouseClick(frame->btUpdate, Qt::LeftButton);

        EXPECT_EQ(Errors(), c.written ? QStringList{} : QStringList{"Stream write error."})
            << c.what;
        std::string saved = loaded;
        saved[static_cast<size_t>(cmCities.DataOffset) + 51] = 12; // the city's Attraction
        std::string open(loaded.size(), '\0');
        SavegameStream->Seek(0);
        SavegameStream->ReadBuffer(open.data(), open.size());
        EXPECT_TRUE(SameBytes(open, c.written ? saved : loaded)) << c.what;
        if (QFile::exists(QString::fromStdString(file->Path()))) {
            EXPECT_TRUE(SameBytes(file->Bytes(), loaded)) << c.what << ": the copy is untouched";
        }
        std::remove(away.c_str());
    }
}

} // namespace

/*
 * Gives the screen tests their shared steps: finding pages, searching, choosing a search text and
 * comparing savegames byte by byte. ExpectWritesNothing joins several of them: it takes the bytes
 * of the open stream and of the file at its name, runs the save, then compares both again with
 * SameBytes. OpenFileBytes reads the global SavegameStream, so a savegame must be loaded before
 * either is called.
 */
#include "UiTest.h"

#include "krCityFrame.h"
#include "krClubCompFrame.h"
#include "krClubFrame.h"
#include "krContinentFrame.h"
#include "krNationFrame.h"
#include "krOfficialFrame.h"
#include "krStadiumFrame.h"
#include "krStaffFrame.h"

#include "RecordingSeam.h"

#include <QFile>
#include <QLineEdit>

std::vector<TVirtualFrame*> UiTest::Frames() {
    return {MainForm->ContinentFrame, MainForm->OfficialFrame, MainForm->CityFrame,
            MainForm->NationFrame,    MainForm->ClubFrame,     MainForm->StaffFrame,
            MainForm->ClubCompFrame,  MainForm->StadiumFrame};
}

void UiTest::SearchFor(TVirtualFrame* frame, const QString& text) {
    frame->SearchEdit->setText(text);
    QTest::keyClick(frame->SearchEdit, Qt::Key_Return);
}

std::pair<QChar, int> UiTest::MostHeldCharacter(const QString& first, int count,
                                                const std::function<QString(int)>& line) {
    QChar common;
    int most = 0;
    for (const QChar c : first) {
        int holding = 0;
        for (int k = 0; k < count; ++k)
            holding += line(k).contains(c) ? 1 : 0;
        // A line counts once however often it holds the character. Ties keep the earlier
        // character, and a blank text or a count of 0 gives a null QChar with 0.
        if (c != ' ' && holding > most) {
            most = holding;
            common = c;
        }
    }
    return {common, most};
}

std::string UiTest::OpenFileBytes() {
    std::string bytes(static_cast<size_t>(SavegameStream->Size()), '\0');
    // The stream is the program's own, so its position is moved here and not put back.
    SavegameStream->Seek(0);
    SavegameStream->ReadBuffer(bytes.data(), bytes.size());
    return bytes;
}

std::vector<UiTest::FileChange> UiTest::FileChanges(const char* cut, std::function<off_t()> cutTo) {
    // The size is asked for only when the change runs, and the lambda keeps its own copy of cutTo
    // because the list outlives this call.
    return {
        {cut, [cutTo](const TempSavegame& f) { f.Truncate(cutTo()); }},
        {"a copy renamed over it", [](const TempSavegame& f) { f.ReplaceByCopy(); }},
        {"deleted", [](const TempSavegame& f) { f.Delete(); }},
    };
}

void UiTest::ExpectWritesNothing(const std::function<void()>& write) {
    const std::string open = OpenFileBytes();
    // A deleted file has no bytes at its name, so then only the open stream is compared.
    const bool named = QFile::exists(QString::fromStdString(file->Path()));
    const std::string atName = named ? file->Bytes() : std::string();
    RecordingSeam seam;
    write();
    // Errors() also holds boxes shown earlier in the test, so any error before this call fails the
    // check.
    EXPECT_EQ(Errors(), QStringList{"Stream write error."});
    EXPECT_TRUE(seam.Writes.empty());
    EXPECT_TRUE(SameBytes(OpenFileBytes(), open));
    if (named) {
        EXPECT_TRUE(SameBytes(file->Bytes(), atName)) << "the file at its name";
    }
}

::testing::AssertionResult UiTest::SameBytes(const std::string& actual,
                                             const std::string& expected) {
    if (actual == expected)
        return ::testing::AssertionSuccess();
    size_t at = 0;
    while (at < actual.size() && at < expected.size() && actual[at] == expected[at])
        ++at;
    // The cast prints byte 0xFF as 255, not -1. For "abc" against "ab" the report is offset 2, 99
    // instead of end.
    auto byte = [](const std::string& s, size_t i) {
        return i < s.size() ? std::to_string(static_cast<unsigned char>(s[i])) : "end";
    };
    return ::testing::AssertionFailure()
           << "first difference at offset " << at << ": " << byte(actual, at) << " instead of "
           << byte(expected, at);
}

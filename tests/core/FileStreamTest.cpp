#include "Exceptions.h"
#include "RecordingSeam.h"
#include "TFileStream.h"
#include "TempSavegame.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <new>

namespace {

std::string MessageOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const std::exception& e) {
        return ErrorText(e);
    }
    return "(no error)";
}

TEST(FileStream, OpensOnlyAnExistingRegularFile) {
    const std::string missing = "/tmp/korvane-no-such-file.sav";
    std::filesystem::remove(missing);
    EXPECT_EQ(MessageOf([&] { TFileStream s(missing); }), "Cannot open file " + missing);
    EXPECT_FALSE(std::filesystem::exists(missing)) << "opening must never create the file";
    EXPECT_EQ(MessageOf([] { TFileStream s("/tmp"); }), "Cannot open file /tmp");
}

TEST(FileStream, ReadsWhatTheFileHoldsAndExactReadsFailPastTheEnd) {
    TempSavegame file("abcdef");
    TFileStream s(file.Path());
    char buf[8] = {};
    s.Seek(4);
    EXPECT_EQ(s.Read(buf, sizeof buf), 2u);
    EXPECT_EQ(std::string(buf, 2), "ef");
    s.Seek(2);
    EXPECT_EQ(MessageOf([&] { s.ReadBuffer(buf, 5); }), "Stream read error");
    s.Seek(1);
    s.ReadBuffer(buf, 5);
    EXPECT_EQ(std::string(buf, 5), "bcdef");
}

// A directory entry read through a failing device once passed for the end of
// the file, and its table loaded empty without a word.
TEST(FileStream, AReadTheSystemRefusesIsAnErrorNotTheEndOfTheFile) {
    TempSavegame file("abcdef");
    TFileStream s(file.Path());
    RecordingSeam seam;
    seam.FailRead = 1;
    char buf[4] = {};
    s.Seek(0);
    EXPECT_EQ(MessageOf([&] { s.Read(buf, sizeof buf); }), "Stream read error");
    s.Seek(4);
    EXPECT_EQ(s.Read(buf, sizeof buf), 2u) << "the end of the file still ends a read short";
}

TEST(FileStream, WritesInPlaceAndNeverLengthensTheFile) {
    TempSavegame file("0123456789");
    TFileStream s(file.Path());
    s.Seek(3);
    s.Write("ab", 2);
    EXPECT_EQ(file.Bytes(), "012ab56789");
    s.Seek(8);
    EXPECT_EQ(MessageOf([&] { s.Write("xyz", 3); }), "Stream write error");
    EXPECT_EQ(file.Bytes(), "012ab56789") << "a refused write writes nothing";
}

TEST(FileStream, AWriteTheSystemRefusesOrCutsShortIsAnError) {
    struct Case {
        size_t shortBy;
    } cases[] = {{0}, {2}};
    for (const Case& c : cases) {
        TempSavegame file("0123456789");
        TFileStream s(file.Path());
        RecordingSeam seam;
        seam.FailWrite = 1;
        seam.ShortBy = c.shortBy;
        s.Seek(0);
        EXPECT_EQ(MessageOf([&] { s.Write("abcdef", 6); }), "Stream write error")
            << "short by " << c.shortBy;
    }
}

TEST(ErrorText, ShowsOutOfMemoryForAFailedAllocation) {
    EXPECT_EQ(ErrorText(std::bad_alloc()), "Out of memory");
    EXPECT_EQ(ErrorText(ERangeError()), "Range check error");
}

} // namespace

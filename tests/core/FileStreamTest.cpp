#include "Exceptions.h"
#include "RecordingSeam.h"
#include "TFileStream.h"
#include "TempSavegame.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <new>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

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

// Root may open any file for writing; a file without a write bit is refused
// all the same, since its owner made it read-only to protect it.
TEST(FileStream, AFileThatNobodyMayWriteIsRefused) {
    struct Case {
        mode_t mode;
        bool opens;
        bool rootOnly; // only rights that ignore the bits open it at all
    } cases[] = {{0444, false, false}, {0400, false, false}, {0555, false, false},
                 {0000, false, false}, {0644, true, false},  {0600, true, false},
                 {0460, true, true}};
    for (const Case& c : cases) {
        if (c.rootOnly && ::geteuid() != 0)
            continue;
        TempSavegame file("0123456789");
        ASSERT_EQ(::chmod(file.Path().c_str(), c.mode), 0);
        EXPECT_EQ(MessageOf([&] { TFileStream s(file.Path()); }),
                  c.opens ? "(no error)" : "Cannot open file " + file.Path())
            << std::oct << c.mode;
    }
}

// After the load, the savegame's name may come to stand for another file, or
// for none. Only a file still named so, or one renamed away, takes a write:
// the edits must not go into a file that vanishes when the program closes.
TEST(FileStream, WritesOnlyIntoTheFileItsNameStillStandsFor) {
    auto putAt = [](const std::string& path, const char* bytes) {
        std::FILE* f = std::fopen(path.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fputs(bytes, f);
        std::fclose(f);
    };
    struct Case {
        const char* what;
        std::function<void(const std::string& path, const std::string& away)> change;
        bool written;
    } cases[] = {
        {"left as it was", [](const std::string&, const std::string&) {}, true},
        {"another file renamed over it",
         [&](const std::string& path, const std::string& away) {
             putAt(away, "ZZZZZZZZZZ");
             std::rename(away.c_str(), path.c_str());
         },
         false},
        {"deleted", [](const std::string& path, const std::string&) { std::remove(path.c_str()); },
         false},
        {"deleted and written anew",
         [&](const std::string& path, const std::string&) {
             std::remove(path.c_str());
             putAt(path, "ZZZZZZZZZZ");
         },
         false},
        {"renamed away",
         [](const std::string& path, const std::string& away) {
             std::rename(path.c_str(), away.c_str());
         },
         true},
        {"renamed away and another file put at its name",
         [&](const std::string& path, const std::string& away) {
             std::rename(path.c_str(), away.c_str());
             putAt(path, "ZZZZZZZZZZ");
         },
         false},
    };
    for (const Case& c : cases) {
        TempSavegame file("0123456789");
        const std::string away = file.Path() + ".away";
        TFileStream s(file.Path());
        c.change(file.Path(), away);
        s.Seek(3);
        EXPECT_EQ(MessageOf([&] { s.Write("ab", 2); }),
                  c.written ? "(no error)" : "Stream write error")
            << c.what;
        char open[11] = {};
        s.Seek(0);
        s.ReadBuffer(open, 10);
        EXPECT_STREQ(open, c.written ? "012ab56789" : "0123456789") << c.what;
        if (!c.written && std::filesystem::exists(file.Path())) {
            EXPECT_EQ(file.Bytes(), "ZZZZZZZZZZ") << c.what << ": the other file is untouched";
        }
        std::remove(away.c_str());
    }
}

// A name of /proc/self/fd stands for its file, even for one that never had a
// link of its own.
TEST(FileStream, AFileOpenedThroughItsDescriptorTakesTheWrite) {
    const int fd = ::memfd_create("korvane-test", MFD_CLOEXEC);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::pwrite(fd, "0123456789", 10, 0), 10);
    {
        TFileStream s("/proc/self/fd/" + std::to_string(fd));
        s.Seek(3);
        EXPECT_EQ(MessageOf([&] { s.Write("ab", 2); }), "(no error)");
    }
    char bytes[11] = {};
    EXPECT_EQ(::pread(fd, bytes, 10, 0), 10);
    EXPECT_STREQ(bytes, "012ab56789");
    ::close(fd);
}

// A name that cannot be looked up may stand for another file.
TEST(FileStream, AWriteWhoseNameCannotBeLookedUpIsRefused) {
    struct NoLookUp : TStreamSeam {
        int PathStatus(const std::string&, struct stat&) override {
            errno = EACCES;
            return -1;
        }
    } seam;
    TempSavegame file("0123456789");
    TFileStream s(file.Path());
    TFileStream::SetSeam(&seam);
    s.Seek(3);
    EXPECT_EQ(MessageOf([&] { s.Write("ab", 2); }), "Stream write error");
    TFileStream::SetSeam(nullptr);
    EXPECT_EQ(file.Bytes(), "0123456789");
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

// Several blocks go in together or not at all: one that does not fit keeps
// the others out, however many before it would.
TEST(FileStream, WritesSeveralBlocksOnlyWhenEveryOneFits) {
    struct Case {
        const char* what;
        std::vector<TWriteBlock> blocks;
        const char* after; // nullptr: refused
    } cases[] = {
        {"all inside", {{1, "ab", 2}, {8, "cd", 2}, {0, "x", 1}}, "xab34567cd"},
        {"the last one a byte past the end", {{1, "ab", 2}, {4, "y", 1}, {9, "cd", 2}}, nullptr},
        {"one wholly beyond the end", {{1, "ab", 2}, {11, "c", 1}, {4, "y", 1}}, nullptr},
    };
    for (const Case& c : cases) {
        TempSavegame file("0123456789");
        TFileStream s(file.Path());
        RecordingSeam seam;
        const std::string result = c.after ? "(no error)" : "Stream write error";
        EXPECT_EQ(MessageOf([&] { s.CheckWrite(c.blocks); }), result) << c.what;
        EXPECT_TRUE(seam.Writes.empty()) << c.what << ": a check writes nothing";
        EXPECT_EQ(MessageOf([&] { s.Write(c.blocks); }), result) << c.what;
        EXPECT_EQ(file.Bytes(), c.after ? c.after : "0123456789") << c.what;
        EXPECT_EQ(seam.Writes.size(), c.after ? c.blocks.size() : 0u) << c.what;
    }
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

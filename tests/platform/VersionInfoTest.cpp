/*
 * Writes small ELF files into a temporary directory and reads their version strings back through
 * three calls in order: size, contents, then a query by key. Query joins these steps and gives no
 * value when one of them fails, which keeps a missing string apart from an empty one. The last
 * test reads the program's own file and so checks the build step that embeds the resource.
 */
#include "VersionInfo.h"
#include "VersionFixture.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

namespace {

const std::string FileVersionKey = "\\StringFileInfo\\041904E3\\FileVersion";

class VersionInfoTest : public ::testing::Test {
protected:
    std::string Path(const char* name) const { return dir.filePath(name).toStdString(); }

    // The value of `key` in the file, read as the About window does.
    static std::optional<std::string> Query(const std::string& path, const std::string& key) {
        const std::uint32_t size = GetFileVersionInfoSize(path);
        if (size == 0)
            return std::nullopt;
        std::vector<char> buffer(size + 1);
        std::string value;
        // The order matters: the query runs only on a buffer that was filled successfully.
        if (!GetFileVersionInfo(path, buffer) || !VerQueryValue(buffer, key, value))
            return std::nullopt;
        return value;
    }

    QTemporaryDir dir;
};

TEST_F(VersionInfoTest, ReadsTheStringsOfTheProgramResource) {
    const std::string path = Path("right");
    // Other sections stand before and after the resource, so it has to be found by its name and
    // not by its place.
    WriteElf(path, {{".text", "code"}, {VersionSectionName, ProgramResource()}, {".data", "x"}});
    EXPECT_EQ(GetFileVersionInfoSize(path), ProgramResource().size());
    EXPECT_EQ(Query(path, FileVersionKey), "2.5.0.33");
    EXPECT_EQ(Query(path, "\\StringFileInfo\\041904E3\\ProductVersion"), "2.5");
    EXPECT_EQ(Query(path, "\\StringFileInfo\\041904E3\\CompanyName"), "");
    // The parts of a key are matched without regard to case.
    EXPECT_EQ(Query(path, "\\stringfileinfo\\041904e3\\fileversion"), "2.5.0.33");
    EXPECT_EQ(Query(path, "\\StringFileInfo\\041904E3\\SpecialBuild"), std::nullopt);
    // The language 0419 and the code page 04E3 come back as two 16-bit numbers, low byte first: 19
    // 04, then E3 04.
    EXPECT_EQ(Query(path, "\\VarFileInfo\\Translation"), std::string("\x19\x04\xE3\x04", 4));
}

TEST_F(VersionInfoTest, AnEmptyFileVersionIsFoundEmpty) {
    const std::string path = Path("empty");
    WriteElf(path, {{VersionSectionName, ProgramResource("")}});
    EXPECT_EQ(Query(path, FileVersionKey), "");
}

TEST_F(VersionInfoTest, StringsUnderAnotherLanguageOrCodePageAreNotFound) {
    // The first code differs from the expected key in the language, the second in the code page.
    // The resource is still readable, and its strings are found under their own code.
    for (const char* code : {"040904E3", "041904B0"}) {
        const std::string path = Path(code);
        WriteElf(path, {{VersionSectionName, ProgramResource("2.5.0.33", code)}});
        EXPECT_GT(GetFileVersionInfoSize(path), 0u);
        EXPECT_EQ(Query(path, FileVersionKey), std::nullopt) << code;
        EXPECT_EQ(Query(path, "\\StringFileInfo\\" + std::string(code) + "\\FileVersion"),
                  "2.5.0.33");
    }
}

TEST_F(VersionInfoTest, FilesWithoutAResourceHaveNoVersionInformation) {
    const std::string noSection = Path("plain");
    WriteElf(noSection, {{".text", "code"}});
    const std::string wrongMagic = Path("magic");
    // Only the last character of the marker differs, so the section is found by name but its
    // contents must be turned down.
    WriteElf(wrongMagic, {{VersionSectionName, std::string("KORVANE-VERSION-0") + '\0'}});
    const std::string notElf = Path("text");
    std::ofstream(notElf) << "just some text, long enough to hold an ELF header or two";
    const std::string cut = Path("cut");
    WriteElf(cut, {{VersionSectionName, ProgramResource()}});
    // The cut leaves the 64 bytes of the ELF header and 36 bytes of the resource, while the header
    // still points to section headers past the end.
    std::filesystem::resize_file(cut, 100); // the section headers are gone

    for (const std::string& path : {noSection, wrongMagic, notElf, cut, Path("missing")}) {
        EXPECT_EQ(GetFileVersionInfoSize(path), 0u) << path;
        std::vector<char> buffer(64);
        EXPECT_FALSE(GetFileVersionInfo(path, buffer)) << path;
    }
}

TEST_F(VersionInfoTest, AShortBufferHoldsOnlyTheStartOfTheResource) {
    const std::string path = Path("short");
    WriteElf(path, {{VersionSectionName, ProgramResource()}});
    // The marker takes 18 bytes and the two code entries 10 each, 38 in all, so 40 bytes end two
    // characters into the company name. Reading succeeds, but the file version lies beyond the
    // buffer and the query must fail without running past it.
    std::vector<char> buffer(40);
    ASSERT_TRUE(GetFileVersionInfo(path, buffer));
    std::string value;
    EXPECT_FALSE(VerQueryValue(buffer, FileVersionKey, value));
    EXPECT_FALSE(VerQueryValue(std::vector<char>(), FileVersionKey, value));
}

TEST_F(VersionInfoTest, TheBuildEmbedsTheResourceInTheProgramFile) {
    EXPECT_EQ(Query(ProgramFileName(), FileVersionKey), "2.5.0.33");
    EXPECT_EQ(Query(ProgramFileName(), "\\StringFileInfo\\041904E3\\ProductVersion"), "2.5");
    EXPECT_EQ(Query(ProgramFileName(), "\\StringFileInfo\\041904E3\\Comments"), "");
    EXPECT_EQ(Query(ProgramFileName(), "\\VarFileInfo\\Translation"),
              std::string("\x19\x04\xE3\x04", 4));
}

} // namespace

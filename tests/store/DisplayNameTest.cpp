#include "StoreTest.h"

namespace {

TEST(DisplayName, ComposesCommonFirstAndSecondName) {
    struct Case {
        const char *common, *first, *second, *expected;
    } cases[] = {
        {"X", "Y", "Z", "X (Y Z)"},
        {"X", "", "Z", "X (Z)"},
        {"X", "Y", "", "X (Y)"},
        {"X", "", "", "X"},
        {"", "Y", "Z", "Y Z"},
        {"", "", "Z", "Z"},
        {"", "Y", "", "Y"},
        {"", "", "", ""},
        {"   ", "Y", "Z", "Y Z"},
        {"", " Y ", "Z", "Y Z"},
        {"\t\x01", "\nY\x1f", "Z\x20", "Y Z"},
        {"",
         "\xe8"
         "e\xa0",
         "\x9a",
         "\xe8"
         "e\xa0 \x9a"}, // bytes of 128 and above stay
    };
    for (const Case& c : cases)
        EXPECT_EQ(ComposeDisplayName(c.first, c.second, c.common), c.expected)
            << "[" << c.common << "|" << c.first << "|" << c.second << "]";
}

class BuildIndexes : public StoreTest {};

TEST_F(BuildIndexes, ReadsEachNameUpTo51BytesAndGivesIndexesOutsideATableNoName) {
    SavegameBuilder b;
    TcmNameRec full{};
    std::memset(&full, 'n', sizeof full); // no NUL in 60 bytes
    b.SetRecords(2, std::vector{Name("Ann"), full});
    b.SetRecords(3, std::vector{Name("Berg")});
    b.SetRecords(4, std::vector{Name("Kiki")});
    b.SetRecords(16, std::vector<TcmStaffRec>{{}, {}, {}, {}});
    b.SetContracts(8, {});
    TempSavegame file(b);
    LoadAllCollections(file.Path());
    auto person = [](int i, int32_t f, int32_t s, int32_t c) {
        cmStaffs.Items[static_cast<size_t>(i)].FirstNameIndex = f;
        cmStaffs.Items[static_cast<size_t>(i)].SecondNameIndex = s;
        cmStaffs.Items[static_cast<size_t>(i)].CommonNameIndex = c;
    };
    person(0, 0, 0, 0);
    person(1, 1, 0, -1);
    person(2, -1, 1, 1);
    person(3, 0, 0, 1);
    cmStaffs.BuildIndexes();
    ASSERT_EQ(cmStaffs.DisplayNames.size(), 4u);
    EXPECT_EQ(cmStaffs.DisplayNames[0], "Kiki (Ann Berg)");
    EXPECT_EQ(cmStaffs.DisplayNames[1], std::string(51, 'n') + " Berg");
    EXPECT_EQ(cmStaffs.DisplayNames[2], "");
    EXPECT_EQ(cmStaffs.DisplayNames[3], "Ann Berg");
}

} // namespace

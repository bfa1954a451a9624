/*
 * Checks how a person's display name is put together, how the names are built for a loaded staff
 * table and how they are searched. The composing is tested on plain strings; the other tests load
 * a savegame, set the name indexes of the people in memory and then call BuildIndexes, which a
 * search needs to have run before it.
 */
#include "StoreTest.h"

namespace {

// The common name leads and the others follow in brackets; without a common name there are no
// brackets. Blanks and control characters are cut from both ends before a part is judged empty, so
// a common name of three spaces counts as none. Bytes such as 0xa0 must not be cut, although they
// are negative, and so below a space, where char is signed.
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
    // With no NUL to end it, the name is cut at 51 bytes, and the last 9 bytes of the record must
    // not show up in it.
    std::memset(&full, 'n', sizeof full); // no NUL in 60 bytes
    b.SetRecords(2, std::vector{Name("Ann"), full});
    b.SetRecords(3, std::vector{Name("Berg")});
    b.SetRecords(4, std::vector{Name("Kiki")});
    b.SetRecords(16, std::vector<TcmStaffRec>{{}, {}, {}, {}});
    b.SetContracts(8, {});
    TempSavegame file(b);
    LoadAllCollections(file.Path());
    // Sets the indexes after the load, since BuildIndexes works from the records in memory and not
    // from the file.
    auto person = [](int i, int32_t f, int32_t s, int32_t c) {
        cmStaffs.Items[static_cast<size_t>(i)].FirstNameIndex = f;
        cmStaffs.Items[static_cast<size_t>(i)].SecondNameIndex = s;
        cmStaffs.Items[static_cast<size_t>(i)].CommonNameIndex = c;
    };
    person(0, 0, 0, 0);
    person(1, 1, 0, -1);
    // The first name is -1, and 1 is past the end of the one-name second and common tables, so
    // nothing is left to compose.
    person(2, -1, 1, 1);
    person(3, 0, 0, 1);
    cmStaffs.BuildIndexes();
    ASSERT_EQ(cmStaffs.DisplayNames.size(), 4u);
    EXPECT_EQ(cmStaffs.DisplayNames[0], "Kiki (Ann Berg)");
    EXPECT_EQ(cmStaffs.DisplayNames[1], std::string(51, 'n') + " Berg");
    EXPECT_EQ(cmStaffs.DisplayNames[2], "");
    EXPECT_EQ(cmStaffs.DisplayNames[3], "Ann Berg");
    EXPECT_THROW(cmStaffs.DisplayNames[4], ERangeError);
    EXPECT_THROW(cmStaffs.DisplayNames[-1], ERangeError);
}

TEST_F(BuildIndexes, SearchListsEachPersonWhoseNameHoldsTheQueryOnceInStaffOrder) {
    SavegameBuilder b;
    b.SetRecords(2, std::vector{Name("Ann"), Name("Anna"), Name("Bo")});
    b.SetRecords(3, std::vector{Name("Berg"), Name("Nils"), Name("Anna")});
    b.SetRecords(16, std::vector<TcmStaffRec>(6));
    b.SetContracts(8, {});
    TempSavegame file(b);
    LoadAllCollections(file.Path());
    // First and second name index of each person; -1 twice makes person 1 nameless, so the search
    // also has to step over an empty name.
    const int32_t names[][2] = {{0, 0}, {-1, -1}, {1, 1}, {2, 0}, {0, 1}, {1, 2}};
    for (int i = 0; i < 6; ++i) {
        TcmStaffRec& r = cmStaffs.Items[static_cast<size_t>(i)];
        r.FirstNameIndex = names[i][0];
        r.SecondNameIndex = names[i][1];
        r.CommonNameIndex = -1;
    }
    auto find = [](std::string_view query) {
        std::vector<int32_t> found;
        cmStaffs.FindNames(query, [&](int32_t i) { found.push_back(i); });
        return found;
    };
    // Before the names are built nobody has one.
    EXPECT_EQ(ErrorOf([&] { find("Ann"); }), "Range check error");

    cmStaffs.BuildIndexes();
    std::vector<std::string> built;
    for (std::size_t i = 0; i < cmStaffs.DisplayNames.size(); ++i)
        built.emplace_back(cmStaffs.DisplayNames[static_cast<int64_t>(i)]);
    ASSERT_EQ(built, (std::vector<std::string>{"Ann Berg", "", "Anna Nils", "Bo Berg", "Ann Nils",
                                               "Anna Anna"}));
    // The queries across two names have to fail whether names are stored with nothing, a space or
    // a NUL between them. Persons 3 and 4, "Bo Berg" and "Ann Nils", would otherwise match "gA" or
    // "g\0A". The latter is given its length, as a plain literal would end at the NUL.
    struct Case {
        std::string query;
        std::vector<int32_t> expected;
    } cases[] = {
        {"Ann", {0, 2, 4, 5}},
        {"Anna", {2, 5}}, // twice in one name, listed once
        {"Berg", {0, 3}},
        {"Bo Berg", {3}},
        {"s", {2, 4}},
        {"ann", {}}, // case counts
        {"gA", {}},  // "Berg" then "Anna": never across two names
        {"sBo", {}}, // "Nils" then "Bo Berg"
        {"s Bo", {}},
        {"", {}},
        {std::string("g\0A", 3), {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(find(c.query), c.expected) << "query [" << c.query << "]";
}

} // namespace

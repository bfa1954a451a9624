/*
 * Looks up embedded files by name in savegames made for each case, and keeps apart a name that is
 * not there, which gives false, and a file that cannot be examined, which raises an error.
 */
#include "StoreTest.h"

#include <cerrno>

namespace {

class FindEntryTest : public StoreTest {};

// A name may fill all 260 bytes with no NUL to end it, so the comparison has to stop at the
// field's width and still tell 260 from 259 characters.
TEST_F(FindEntryTest, FindsTheNameInWhicheverEntryCarriesItAndOnlyExactly) {
    struct Case {
        const char* what;
        int slot;
        std::string name;
        std::string wanted;
        bool found;
    } cases[] = {
        {"first entry", 0, "contract.dat", "contract.dat", true},
        {"a middle entry", 7, "contract.dat", "contract.dat", true},
        {"past the usual directory", 40, "contract.dat", "contract.dat", true},
        {"other case", 7, "Contract.dat", "contract.dat", false},
        {"longer name", 7, "contract.dat2", "contract.dat", false},
        {"260 bytes without NUL", 3, std::string(260, 'x'), std::string(260, 'x'), true},
        {"260 bytes against a prefix", 3, std::string(260, 'x'), std::string(259, 'x'), false},
    };
    for (const Case& c : cases) {
        SavegameBuilder b;
        b.Entry(c.slot).Name = c.name;
        b.Entry(c.slot).Data = "payload";
        TempSavegame file(b);
        OpenSavegame(file.Path());
        // -5 can be neither a real offset nor a real size, so a result that was not filled in
        // shows up.
        int32_t offset = -5, size = -5;
        EXPECT_EQ(FindEntry(c.wanted, offset, size), c.found) << c.what;
        if (c.found) {
            EXPECT_EQ(offset, static_cast<int32_t>(b.DataOffsetOf(c.slot))) << c.what;
            EXPECT_EQ(size, 7) << c.what;
            // A successful search also leaves the stream at the entry's data, ready for reading.
            EXPECT_EQ(Savegame().Position(), offset) << c.what;
        }
    }
}

// Running out of bytes in the middle of an entry ends the search with false; it is not a read
// error.
TEST_F(FindEntryTest, AnAbsentNameEndsAtTheEndOfTheFile) {
    SavegameBuilder b;
    b.Entry(2).Name = "other.dat";
    b.Entry(2).Data = std::string(1000, 'q'); // leaves a tail that holds no whole entry
    TempSavegame file(b);
    OpenSavegame(file.Path());
    int32_t offset = 0, size = 0;
    EXPECT_FALSE(FindEntry("contract.dat", offset, size));
}

} // namespace

namespace {

TEST_F(FindEntryTest, AFileWhoseSizeCannotBeTakenIsAReadErrorNotAMissingName) {
    // Makes every status query fail with an I/O error.
    struct NoSize : TStreamSeam {
        int Status(int, struct stat&) override {
            errno = EIO;
            return -1;
        }
    } seam;
    SavegameBuilder b;
    b.Entry(7).Name = "contract.dat";
    TempSavegame file(b);
    OpenSavegame(file.Path());
    // Set only after the savegame is open, so that the failure falls within the search.
    TFileStream::SetSeam(&seam);
    int32_t offset = 0, size = 0;
    EXPECT_EQ(ErrorOf([&] { FindEntry("contract.dat", offset, size); }), "Stream read error");
    // The seam is a local object, so the stream class must let go of it before the test returns.
    TFileStream::SetSeam(nullptr);
}

} // namespace

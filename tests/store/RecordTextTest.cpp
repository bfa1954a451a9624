/*
 * Pins how record text and fixed arrays are read and written: FieldText stops at a NUL or the
 * field's width, indexed access is range-checked, and Fit refuses values its target type cannot
 * hold.
 */
#include "StoreTest.h"

namespace {

TEST(RecordText, ReadsUpToTheFirstNulOrTheFieldsWidth) {
    TcmClubRec club;
    std::memset(&club, 'a', sizeof club);
    EXPECT_EQ(FieldText<51>(club.Name), std::string(51, 'a')) << "byte 55 is never part of it";
    EXPECT_EQ(FieldText<26>(club.ShortName), std::string(26, 'a'));
    SetText(club.Name, "Bohemians");
    EXPECT_EQ(FieldText<51>(club.Name), "Bohemians") << "bytes behind the NUL are not read";
    TcmContinentRec c{};
    EXPECT_EQ(FieldText<4>(c.Abbreviation), "");
    std::memcpy(c.Abbreviation, "ABCD", 4);
    EXPECT_EQ(FieldText<4>(c.Abbreviation), "ABCD");
}

TEST(RecordText, FixedArraysInsideARecordAreCheckedAndSignedWhereTheyAreSigned) {
    TcmStaffRec s{};
    s.MentalAttributes.Set(7, -1);
    EXPECT_EQ(s.MentalAttributes[7], -1);
    // Element 7 sits at byte 93, so the array starts at byte 86, and -1 is stored there as 0xFF.
    EXPECT_EQ(reinterpret_cast<const unsigned char*>(&s)[93], 0xFF);
    EXPECT_THROW(s.MentalAttributes[8], ERangeError);
    EXPECT_THROW(s.MentalAttributes.Set(-1, 0), ERangeError);
    TcmPreferenceRec p{};
    for (int k = 0; k < PreferenceEntries; ++k)
        p.SetEntry(k, 100 + k);
    // Entry k lies at byte 4 + 4 * k, so entry 7 is read at byte 32; FavoriteStaff[1] names the
    // same word, which puts FavoriteStaff[0] at entry 6.
    int32_t word = 0;
    std::memcpy(&word, reinterpret_cast<const char*>(&p) + 4 + 4 * 7, 4);
    EXPECT_EQ(word, 107);
    EXPECT_EQ(p.FavoriteStaff[1], 107);
    EXPECT_THROW(p.Entry(12), ERangeError);
}

TEST(RecordText, StoresThatDoNotFitTheirFieldAreRangeErrors) {
    EXPECT_EQ(Fit<uint8_t>(255), 255);
    EXPECT_EQ(Fit<int8_t>(-128), -128);
    EXPECT_THROW(Fit<uint8_t>(256), ERangeError);
    EXPECT_THROW(Fit<uint8_t>(-1), ERangeError);
    EXPECT_THROW(Fit<int16_t>(40000), ERangeError);
    EXPECT_EQ(Fit<uint16_t>(65535), 65535);
}

} // namespace

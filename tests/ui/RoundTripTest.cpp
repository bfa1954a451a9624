// Saving every record of every page without editing: a world whose values lie
// inside the edits' limits comes back byte for byte; a world with values
// outside them changes exactly the fields that were shown clamped.
#include "UiTest.h"

#include "TListBox.h"
#include "krStore.h"

#include <QPushButton>
#include <QTabWidget>

#include <algorithm>
#include <cmath>
#include <map>

namespace {

// Both tests go through the real View All, line and Save controls, so a byte that changes may come
// from loading, showing or saving. The two tests differ in the world they load and in how they
// work out the expected bytes.
class RoundTrip : public UiTest {
protected:
    // View All on every page, then every line shown and saved.
    void SaveEverything() {
        // The pages work on one open file in turn, so what an earlier page saved is already there
        // when a later one loads and saves.
        for (TVirtualFrame* frame : Frames()) {
            QTest::mouseClick(frame->btLoadAll, Qt::LeftButton);
            for (int line = 0; line < frame->ItemsList->Count(); ++line) {
                frame->ShowItem(line);
                // A negative ShownRecord means that nothing is shown, and a save would then prove
                // nothing. A failed ASSERT leaves only this helper: the test that called it goes
                // on to compare the files.
                ASSERT_GE(frame->ShownRecord(), 0) << "line " << line;
                QTest::mouseClick(frame->btUpdate, Qt::LeftButton);
            }
        }
    }
};

TEST_F(RoundTrip, SavingEveryRecordUnchangedLeavesTheFileByteIdentical) {
    WorldSpec plan = SmallWorld(11);
    plan.People = 300;
    plan.Players = 200;
    plan.NonPlayers = 80;
    plan.Preferences = 250;
    plan.Contracts = 320;
    Load(GenerateWorld(plan));
    const std::string before = file->Bytes();
    SaveEverything();
    EXPECT_TRUE(Errors().isEmpty()) << Errors().join("; ").toStdString();
    EXPECT_TRUE(Messages().isEmpty());
    const std::string after = file->Bytes();
    // The three-iterator std::mismatch below reads as many bytes from `after` as `before` holds,
    // so the sizes must be known to be equal first.
    ASSERT_EQ(after.size(), before.size());
    const auto diff = std::mismatch(before.begin(), before.end(), after.begin());
    EXPECT_TRUE(diff.first == before.end())
        << "first changed byte at " << (diff.first - before.begin());
}

// What Save makes of a stored value the page showed clamped or without a
// choice; every other byte must come back as it was.
struct Rule {
    int64_t offset;
    int width;
    bool isSigned;
    // The argument arrives already widened by ReadInt according to isSigned, and only the low
    // `width` bytes of the result are written back.
    std::function<int64_t(int64_t)> saved; // the value Save writes for a stored one
};

// Moves a value outside lo..hi to the nearer end. With limits 1 and 20 a stored 0 becomes 1, a 25
// becomes 20 and a 7 stays. std::clamp needs lo <= hi.
Rule Clamp(int64_t offset, int width, bool isSigned, int64_t lo, int64_t hi) {
    return {offset, width, isSigned, [lo, hi](int64_t v) { return std::clamp(v, lo, hi); }};
}

// Unlike Clamp, a value outside lo..hi goes to one fixed value and not to the nearer end. With 1,
// 3 and 0 a stored 2 stays and a 7 becomes 0; with 2, 2 and 1 everything but 2 becomes 1.
Rule Choice(int64_t offset, int width, bool isSigned, int64_t lo, int64_t hi, int64_t none) {
    return {offset, width, isSigned, [=](int64_t v) { return v >= lo && v <= hi ? v : none; }};
}

// The bytes land in the low end of a zeroed 64-bit value, which reads the field correctly on a
// little-endian machine only. The width must be from 1 to 8.
int64_t ReadInt(const std::string& bytes, int64_t at, int width, bool isSigned) {
    uint64_t u = 0;
    std::memcpy(&u, bytes.data() + at, static_cast<size_t>(width));
    // When the field's top bit is set, the bits above it are filled with ones. A signed byte 0xFB
    // has bit 7 set and becomes -5; unsigned it stays 251. The width < 8 test also keeps the shift
    // below 64, where it would be undefined.
    if (isSigned && width < 8 && (u >> (8 * width - 1)) & 1)
        return static_cast<int64_t>(u | (~uint64_t{0} << (8 * width)));
    return static_cast<int64_t>(u);
}

TEST_F(RoundTrip, OutOfLimitValuesChangeExactlyTheClampedFields) {
    WorldSpec plan = SmallWorld(12);
    plan.WithinLimits = false;
    Load(GenerateWorld(plan));
    const std::string before = file->Bytes();
    SaveEverything();
    EXPECT_TRUE(Errors().isEmpty()) << Errors().join("; ").toStdString();
    const std::string after = file->Bytes();
    ASSERT_EQ(after.size(), before.size());

    struct Table {
        const char* name;
        int32_t dataOffset, count, size;
        std::vector<Rule> rules;
        // The flags behind this function are collected from the loaded tables below.
        std::function<bool(int32_t)> saved = {}; // records Save reaches; all when empty
    };
    // Only the parts and contracts that some person reaches are ever saved.
    std::vector<bool> players(static_cast<size_t>(cmStaffs.Players.Count));
    // Each vector has one flag per record of its table, all false until a person is found to lead
    // to that record.
    std::vector<bool> nonPlayers(static_cast<size_t>(cmStaffs.NonPlayers.Count));
    std::vector<bool> contracts(static_cast<size_t>(cmContracts.Count));
    for (int32_t i = 0; i < cmStaffs.Count; ++i) {
        const TcmStaffRec& r = cmStaffs.Items[static_cast<size_t>(i)];
        // A negative result means the person has no such part, which covers links pointing outside
        // the table.
        if (const int32_t k = cmStaffs.PlayerOf(r); k >= 0)
            players[static_cast<size_t>(k)] = true;
        if (const int32_t k = cmStaffs.NonPlayerOf(r); k >= 0)
            nonPlayers[static_cast<size_t>(k)] = true;
        // A person has at most two contracts on the page. One lying between the main and the
        // second keeps its flag false, so even its out-of-limit values must come back unchanged.
        for (int32_t j : {cmStaffs.MainContract[static_cast<size_t>(i)],
                          cmStaffs.SecondContract[static_cast<size_t>(i)]})
            if (j >= 0)
                contracts[static_cast<size_t>(j)] = true;
    }
    // The returned function holds a reference to the vector, not a copy, so the vectors must
    // outlive `tables`.
    auto in = [](const std::vector<bool>& set) {
        return [&set](int32_t i) { return set[static_cast<size_t>(i)]; };
    };
    // Makes one Clamp for each of n neighbouring fields of equal width: run(9, 3, 2, ...) covers
    // the offsets 9, 11 and 13.
    auto run = [](int64_t offset, int n, int width, bool isSigned, int64_t lo, int64_t hi) {
        std::vector<Rule> r;
        for (int k = 0; k < n; ++k)
            r.push_back(Clamp(offset + k * width, width, isSigned, lo, hi));
        return r;
    };
    auto join = [](std::vector<Rule> a, const std::vector<Rule>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    std::vector<Rule> player = join(run(5, 2, 2, false, 1, 200), run(9, 3, 2, false, 1, 10000));
    player = join(player, run(15, 12, 1, true, 1, 20));
    // These three skills sit at offsets 48, 59 and 69, the last being the final byte of the
    // 70-byte record. The other skills get no rule, so any byte value in them must survive.
    for (int k : {21, 32, 42})
        player.push_back(Clamp(27 + k, 1, false, 0, 20));
    const std::vector<Rule> nonPlayer =
        join(run(4, 2, 2, false, 1, 200), run(8, 3, 2, false, 1, 10000));
    // The size in each row is both the step from record to record and the number of bytes
    // compared. The continent has no rules here because its one changing field is a double, which
    // Rule cannot express; it is handled after the loop.
    const std::vector<Table> tables = {
        {"continent", cmContinents.DataOffset, cmContinents.Count, 198, {}},
        {"city", cmCities.DataOffset, cmCities.Count, 56, {Clamp(51, 1, false, 1, 20)}},
        {"club competition",
         cmClubComps.DataOffset,
         cmClubComps.Count,
         107,
         {Clamp(105, 2, false, 0, 20)}},
        {"nation",
         cmNations.DataOffset,
         cmNations.Count,
         290,
         {Choice(126, 1, false, 1, 3, 0), Clamp(133, 1, false, 0, 20),
          Clamp(142, 2, false, 0, 10000), Choice(127, 1, false, 2, 2, 1)}},
        {"stadium",
         cmStadiums.DataOffset,
         cmStadiums.Count,
         78,
         {Clamp(60, 4, true, 0, INT32_MAX),
          Clamp(64, 4, true, 0, INT32_MAX),
          Clamp(68, 4, true, 0, INT32_MAX),
          {76, 1, false, [](int64_t v) { return v ? 255 : 0; }},
          {77, 1, false, [](int64_t v) { return v ? 255 : 0; }}}},
        {"club",
         cmClubs.DataOffset,
         cmClubs.Count,
         581,
         {Choice(100, 1, false, 1, 3, 0), Choice(114, 1, true, -1, 6, -2),
          Clamp(115, 4, true, 0, INT32_MAX), Clamp(119, 4, true, 0, INT32_MAX),
          Clamp(123, 4, true, 0, INT32_MAX), Clamp(127, 1, false, 1, 20),
          Clamp(128, 2, false, 1, 10000)}},
        {"official", cmOfficials.DataOffset, cmOfficials.Count, 43,
         join(run(30, 3, 2, true, 1, 200), run(36, 7, 1, false, 1, 20))},
        {"staff", cmStaffs.DataOffset, cmStaffs.Count, 110, run(86, 8, 1, true, 1, 20)},
        {"player", cmStaffs.Players.DataOffset, cmStaffs.Players.Count, 70, player, in(players)},
        {"non-player", cmStaffs.NonPlayers.DataOffset, cmStaffs.NonPlayers.Count, 68, nonPlayer,
         in(nonPlayers)},
        {"contract", cmContracts.DataOffset, cmContracts.Count, 76,
         run(12, 4, 4, true, 0, INT32_MAX), in(contracts)},
    };

    // Starting from the old bytes makes every field without a rule an expectation that nothing
    // changed.
    std::string expected = before;
    for (const Table& t : tables) {
        for (int32_t i = 0; i < t.count; ++i) {
            // The function must be tested for emptiness first, since calling an empty
            // std::function throws.
            if (t.saved && !t.saved(i))
                continue;
            const int64_t base = t.dataOffset + int64_t{i} * t.size;
            for (const Rule& r : t.rules) {
                // The value is read from `before` and written to `expected`, so the result does
                // not depend on the order of the rules.
                const int64_t v = r.saved(ReadInt(before, base + r.offset, r.width, r.isSigned));
                // Copies the low bytes of v, again relying on little-endian order: -2 in a
                // one-byte field is written as 0xFE.
                std::memcpy(expected.data() + base + r.offset, &v, static_cast<size_t>(r.width));
            }
        }
    }
    // The continents' regional strength goes through a two-decimal edit.
    for (int32_t i = 0; i < cmContinents.Count; ++i) {
        const int64_t at = cmContinents.DataOffset + int64_t{i} * 198 + 190;
        double v;
        std::memcpy(&v, before.data() + at, 8);
        // Rounding comes before the limits: 0.777 gives 0.78, 0.456 gives 0.46 and then 0.5, and
        // 1.3 gives 1.0. The result is compared bit by bit, so it has to be computed to the very
        // same double as the page's.
        v = std::clamp(std::round(v * 100) / 100, 0.5, 1.0);
        std::memcpy(expected.data() + at, &v, 8);
    }
    for (const Table& t : tables) {
        for (int32_t i = 0; i < t.count; ++i) {
            const int64_t base = t.dataOffset + int64_t{i} * t.size;
            for (int b = 0; b < t.size; ++b) {
                if (after[static_cast<size_t>(base + b)] !=
                    expected[static_cast<size_t>(base + b)]) {
                    // Reports the first wrong byte of a record and goes on to the next record, so
                    // one shifted field does not flood the log.
                    ADD_FAILURE()
                        << t.name << " " << i << ": byte " << b << " is "
                        << int(static_cast<unsigned char>(after[static_cast<size_t>(base + b)]))
                        << ", expected "
                        << int(static_cast<unsigned char>(expected[static_cast<size_t>(base + b)]));
                    break;
                }
            }
        }
    }
    // Comparing a bool keeps the test from printing two whole files. This also fails after any
    // record difference reported above; when it fails alone, the change lies outside the tables.
    EXPECT_EQ(after == expected, true) << "bytes outside the records changed";
}

} // namespace

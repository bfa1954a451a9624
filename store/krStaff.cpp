#include "krStaff.h"

#include "krContract.h"
#include "krName.h"
#include "krPreference.h"

#include <algorithm>
#include <cstring>

TcmStaffs cmStaffs;

namespace {

// Leading and trailing bytes of code 32 or less go; bytes of 128 and above stay.
std::string_view Trim(std::string_view s) {
    auto blank = [](char c) { return static_cast<unsigned char>(c) <= 32; };
    while (!s.empty() && blank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && blank(s.back()))
        s.remove_suffix(1);
    return s;
}

int32_t Linked(int32_t link, int32_t count) {
    return link >= 0 && link < count ? link : -1;
}

// A display name from its three untrimmed parts: its length first, so that
// it is written straight into place, piece by piece.
class TNameParts {
public:
    TNameParts(std::string_view first, std::string_view second, std::string_view common)
        : first_(Trim(first)), second_(Trim(second)), common_(Trim(common)),
          both_(!first_.empty() && !second_.empty()),
          brackets_(!common_.empty() && (!first_.empty() || !second_.empty())) {}

    std::size_t Length() const {
        return common_.size() + first_.size() + second_.size() + (both_ ? 1 : 0) +
               (brackets_ ? 3 : 0);
    }

    void WriteTo(char* out) const {
        auto put = [&out](std::string_view part) {
            if (!part.empty())
                out = std::copy(part.begin(), part.end(), out);
        };
        put(common_);
        if (brackets_)
            put(" (");
        put(first_);
        if (both_)
            put(" ");
        put(second_);
        if (brackets_)
            put(")");
    }

private:
    std::string_view first_, second_, common_;
    bool both_, brackets_;
};

// The name tables are read in the staff's order, which is random for them:
// fetching the records a few people ahead keeps several misses in flight
// instead of stalling on each.
constexpr int32_t NamePrefetchDistance = 16;

// Room made for the names at first; a world of longer ones grows it.
constexpr std::size_t TypicalNameBytes = 32;

// The record's bytes, or nothing; the prefetch itself stays in the loop, as
// a helper that only prefetches counts as pure and its calls are dropped.
const char* NameBytes(const TcmNameTable& table, int32_t index) {
    return table.Has(index) ? table.Items[static_cast<std::size_t>(index)].Name : nullptr;
}

} // namespace

std::string ComposeDisplayName(std::string_view first, std::string_view second,
                               std::string_view common) {
    const TNameParts parts(first, second, common);
    std::string name(parts.Length(), '\0');
    parts.WriteTo(name.data());
    return name;
}

void TcmStaffs::Load() {
    TcmTable<TcmStaffRec>::Load();
    Players.Load();
    NonPlayers.Load();
}

void TcmStaffs::BuildIndexes() {
    DisplayNames.clear();
    const auto people = static_cast<std::size_t>(std::max(Count, 0));
    DisplayNames.reserve(people, people * TypicalNameBytes);
    for (int32_t i = 0; i < Count; ++i) {
        if (i + NamePrefetchDistance < Count) {
            const TcmStaffRec& ahead = Items[static_cast<std::size_t>(i + NamePrefetchDistance)];
            for (const char* name : {NameBytes(cmNames.FirstNames, ahead.FirstNameIndex),
                                     NameBytes(cmNames.SecondNames, ahead.SecondNameIndex),
                                     NameBytes(cmNames.CommonNames, ahead.CommonNameIndex)})
                if (name) {
                    __builtin_prefetch(name);
                    __builtin_prefetch(name + sizeof(TcmNameRec::Name) - 1);
                }
        }
        const TcmStaffRec& r = Items[static_cast<std::size_t>(i)];
        const TNameParts parts(NameAt(cmNames.FirstNames, r.FirstNameIndex),
                               NameAt(cmNames.SecondNames, r.SecondNameIndex),
                               NameAt(cmNames.CommonNames, r.CommonNameIndex));
        parts.WriteTo(DisplayNames.Append(parts.Length()));
    }

    for (std::vector<int32_t>* map : {&MainContract, &SecondContract}) {
        map->clear();
        map->reserve(people);
        TakePages(map->data(), people * sizeof(int32_t));
        map->assign(people, -1);
    }
    for (int32_t j = 0; j < cmContracts.Count; ++j) {
        const int32_t s = cmContracts.Items[static_cast<std::size_t>(j)].StaffIndex;
        if (s < 0)
            continue;
        CheckIndex(s, MainContract.size());
        int32_t& main = MainContract[static_cast<std::size_t>(s)];
        if (main == -1)
            main = j;
        else
            SecondContract[static_cast<std::size_t>(s)] = j;
    }
}

int32_t TcmStaffs::PlayerOf(const TcmStaffRec& r) const {
    return Linked(r.PlayerDataIndex, Players.Count);
}

int32_t TcmStaffs::NonPlayerOf(const TcmStaffRec& r) const {
    return Linked(r.NonPlayerDataIndex, NonPlayers.Count);
}

int32_t TcmStaffs::PreferenceOf(const TcmStaffRec& r) const {
    return Linked(r.PreferencesIndex, cmPreferences.Count);
}

void TcmStaffs::SaveItem(int32_t i) {
    const TcmStaffRec& r = Item(i);
    TPlannedWrite plan;
    PlanItem(plan, i);
    if (const int32_t k = PlayerOf(r); k >= 0)
        Players.PlanItem(plan, k);
    if (const int32_t k = NonPlayerOf(r); k >= 0)
        NonPlayers.PlanItem(plan, k);
    if (const int32_t k = PreferenceOf(r); k >= 0)
        cmPreferences.PlanItem(plan, k);
    // The contracts shown on the staff page are saved with the person.
    const auto person = static_cast<std::size_t>(i);
    if (person < MainContract.size() && cmContracts.Has(MainContract[person]))
        cmContracts.PlanItem(plan, MainContract[person]);
    if (person < SecondContract.size() && cmContracts.Has(SecondContract[person]))
        cmContracts.PlanItem(plan, SecondContract[person]);
    plan.Write();
}

void TcmStaffs::FindNames(std::string_view query, const std::function<void(int32_t)>& found) const {
    // Names not built for these people are names that cannot be read.
    if (DisplayNames.size() != static_cast<std::size_t>(std::max(Count, 0)))
        throw ERangeError();
    DisplayNames.Find(query, found);
}

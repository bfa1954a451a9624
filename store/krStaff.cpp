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

// Writes the display name of three untrimmed parts into `name`: sized once,
// then copied piece by piece, so that composing every person's name costs
// one allocation at most and no temporaries.
void ComposeInto(std::string& name, std::string_view first, std::string_view second,
                 std::string_view common) {
    first = Trim(first);
    second = Trim(second);
    common = Trim(common);
    const bool both = !first.empty() && !second.empty();
    const std::size_t given = first.size() + second.size() + (both ? 1 : 0);
    const bool brackets = !common.empty() && given > 0;
    name.resize(common.size() + given + (brackets ? 3 : 0));
    char* out = name.data();
    auto put = [&out](std::string_view part) {
        if (!part.empty())
            out = std::copy(part.begin(), part.end(), out);
    };
    put(common);
    if (brackets)
        put(" (");
    put(first);
    if (both)
        put(" ");
    put(second);
    if (brackets)
        put(")");
}

// The name tables are read in the staff's order, which is random for them:
// fetching the records a few people ahead keeps several misses in flight
// instead of stalling on each.
constexpr int32_t NamePrefetchDistance = 16;

// The record's bytes, or nothing; the prefetch itself stays in the loop, as
// a helper that only prefetches counts as pure and its calls are dropped.
const char* NameBytes(const TcmNameTable& table, int32_t index) {
    return table.Has(index) ? table.Items[static_cast<std::size_t>(index)].Name : nullptr;
}

} // namespace

std::string ComposeDisplayName(std::string_view first, std::string_view second,
                               std::string_view common) {
    std::string name;
    ComposeInto(name, first, second, common);
    return name;
}

void TcmStaffs::Load() {
    TcmTable<TcmStaffRec>::Load();
    Players.Load();
    NonPlayers.Load();
}

void TcmStaffs::BuildIndexes() {
    DisplayNames.assign(static_cast<std::size_t>(Count), std::string());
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
        ComposeInto(DisplayNames[static_cast<std::size_t>(i)],
                    NameAt(cmNames.FirstNames, r.FirstNameIndex),
                    NameAt(cmNames.SecondNames, r.SecondNameIndex),
                    NameAt(cmNames.CommonNames, r.CommonNameIndex));
    }
    std::size_t joined = 0;
    for (const std::string& name : DisplayNames)
        joined += name.size() + 1;
    nameText_.clear();
    nameText_.reserve(joined);
    nameEnds_.clear();
    nameEnds_.reserve(DisplayNames.size());
    for (const std::string& name : DisplayNames) {
        nameText_ += name;
        nameEnds_.push_back(nameText_.size());
        nameText_ += '\0';
    }

    MainContract.assign(static_cast<std::size_t>(Count), -1);
    SecondContract.assign(static_cast<std::size_t>(Count), -1);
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
    TcmTable<TcmStaffRec>::SaveItem(i);
    if (const int32_t k = PlayerOf(r); k >= 0)
        Players.SaveItem(k);
    if (const int32_t k = NonPlayerOf(r); k >= 0)
        NonPlayers.SaveItem(k);
    if (const int32_t k = PreferenceOf(r); k >= 0)
        cmPreferences.SaveItem(k);
    // The contracts shown on the staff page are saved with the person.
    const auto person = static_cast<std::size_t>(i);
    if (person < MainContract.size() && cmContracts.Has(MainContract[person]))
        cmContracts.SaveItem(MainContract[person]);
    if (person < SecondContract.size() && cmContracts.Has(SecondContract[person]))
        cmContracts.SaveItem(SecondContract[person]);
}

void TcmStaffs::FindNames(std::string_view query, const std::function<void(int32_t)>& found) const {
    // Names not built for these people are names that cannot be read.
    const auto count = static_cast<std::size_t>(std::max(Count, 0));
    if (DisplayNames.size() != count || nameEnds_.size() != count)
        throw ERangeError();
    // A query with a NUL is in no name; any other never runs from one name
    // into the next.
    if (query.empty() || query.find('\0') != std::string_view::npos)
        return;
    const char* const text = nameText_.data();
    std::size_t from = 0;
    while (from < nameText_.size()) {
        const void* hit =
            ::memmem(text + from, nameText_.size() - from, query.data(), query.size());
        if (!hit)
            return;
        const auto at = static_cast<std::size_t>(static_cast<const char*>(hit) - text);
        const auto person = std::upper_bound(nameEnds_.begin(), nameEnds_.end(), at);
        found(static_cast<int32_t>(person - nameEnds_.begin()));
        from = *person + 1;
    }
}

#include "krStaff.h"

#include "krContract.h"
#include "krName.h"
#include "krPreference.h"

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

} // namespace

std::string ComposeDisplayName(std::string_view first, std::string_view second,
                               std::string_view common) {
    first = Trim(first);
    second = Trim(second);
    common = Trim(common);
    std::string given;
    given.reserve(first.size() + second.size() + 1);
    given += first;
    if (!first.empty() && !second.empty())
        given += ' ';
    given += second;
    if (common.empty())
        return given;
    std::string name(common);
    if (!given.empty()) {
        name.reserve(common.size() + given.size() + 3);
        name += " (";
        name += given;
        name += ')';
    }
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
        const TcmStaffRec& r = Items[static_cast<std::size_t>(i)];
        DisplayNames[static_cast<std::size_t>(i)] =
            ComposeDisplayName(NameAt(cmNames.FirstNames, r.FirstNameIndex),
                               NameAt(cmNames.SecondNames, r.SecondNameIndex),
                               NameAt(cmNames.CommonNames, r.CommonNameIndex));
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

// Any bytes as a savegame, loaded, then every record of every table saved
// unchanged (and every person with their linked records): each write must land
// inside the record being saved, and the file must come out as it went in.
#include "FuzzSavegame.h"

#include <map>

namespace {

// A person's own record and the linked records their Save may write, by the
// links the person holds and the tables' places in the file.
std::vector<Range> PersonsRecords(const Layout& layout, int64_t i,
                                  const std::multimap<int32_t, int32_t>& contractsOf) {
    std::vector<Range> allowed{layout.Record(16, sizeof(TcmStaffRec), i)};
    if (!cmStaffs.Has(i))
        return allowed;
    const TcmStaffRec& person = cmStaffs.Items[static_cast<size_t>(i)];
    allowed.push_back(layout.Record(19, sizeof(TcmPlayerRec), person.PlayerDataIndex));
    allowed.push_back(layout.Record(18, sizeof(TcmNonPlayerRec), person.NonPlayerDataIndex));
    allowed.push_back(layout.Record(17, sizeof(TcmPreferenceRec), person.PreferencesIndex));
    const auto [first, last] = contractsOf.equal_range(static_cast<int32_t>(i));
    for (auto c = first; c != last; ++c)
        allowed.push_back(layout.Record(Layout::Contracts, sizeof(TcmContractRec), c->second));
    return allowed;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static MemoryFile file;
    file.Put(data, size);
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const Layout layout(input);
    LoadAndCheck(file, layout);

    WriteFence fence;
    fence.FileSize = layout.FileSize();
    // One index before and one past each table as well: those write nothing.
    ForEachTable([&](const char*, int entry, auto& table) {
        using Rec = typename std::decay_t<decltype(table.Items)>::value_type;
        for (int64_t i = -1; i <= table.Count; ++i) {
            fence.Allowed = {layout.Record(entry, sizeof(Rec), i)};
            Expected([&] { table.SaveItem(static_cast<int32_t>(i)); });
        }
    });
    std::multimap<int32_t, int32_t> contractsOf;
    for (int32_t j = 0; j < cmContracts.Count; ++j)
        contractsOf.emplace(cmContracts.Items[static_cast<size_t>(j)].StaffIndex, j);
    for (int64_t i = -1; i <= cmStaffs.Count; ++i) {
        fence.Allowed = PersonsRecords(layout, i, contractsOf);
        Expected([&] { cmStaffs.SaveItem(static_cast<int32_t>(i)); });
    }

    if (file.Size() != layout.FileSize())
        Fault("the file's length changed from %zu to %lld", size,
              static_cast<long long>(file.Size()));
    if (file.Bytes() != input)
        Fault("saving unchanged records changed the file");
    CloseSavegame();
    return 0;
}

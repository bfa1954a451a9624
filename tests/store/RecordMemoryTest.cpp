#include "StoreTest.h"
#include "WorldGenerator.h"
#include "krRecordMemory.h"

#ifdef KORVANE_ADDRESS_SANITIZER
#include <sanitizer/asan_interface.h>
#endif

#include <cstring>

namespace {

class RecordMemory : public StoreTest {};

// Gives the heap a freed block full of other bytes, for the next allocation
// of that size to reuse: memory handed on uncleared then shows.
void SoilHeap(std::size_t bytes) {
    auto* block = static_cast<unsigned char*>(::operator new(bytes));
    std::memset(block, 0xA5, bytes);
    ::operator delete(block);
}

std::size_t NonZeroBytes(const void* from, std::size_t bytes) {
    const auto* p = static_cast<const unsigned char*>(from);
    std::size_t n = 0;
    for (std::size_t k = 0; k < bytes; ++k)
        n += p[k] != 0;
    return n;
}

// Only a load's own read fills records it has not cleared; every other
// growth of a record array adds zero bytes.
TEST_F(RecordMemory, RecordsAddedOutsideALoadAreZeros) {
    using Continents = TRecords<TcmContinentRec>;
    constexpr std::size_t Added = 5;
    SoilHeap(Added * 198);
    const Continents made(Added);
    EXPECT_EQ(NonZeroBytes(made.data(), Added * 198), 0u) << "an array made with a count";

    SoilHeap(Added * 198);
    Continents resized;
    resized.resize(Added);
    EXPECT_EQ(NonZeroBytes(resized.data(), Added * 198), 0u) << "an empty array resized";

    Continents appended;
    appended.emplace_back();
    EXPECT_EQ(NonZeroBytes(appended.data(), 198), 0u) << "a record appended";

    // A loaded table keeps its records and grows with zeros.
    SavegameBuilder b;
    b.Entry(0).Data = std::string(198 * 2, '\x5A');
    TempSavegame file(b);
    OpenSavegame(file.Path());
    cmContinents.Load();
    ASSERT_EQ(cmContinents.Count, 2);
    SoilHeap((2 + Added) * 198);
    cmContinents.Items.resize(2 + Added);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(cmContinents.Items.data()), 198 * 2),
              b.Entry(0).Data);
    EXPECT_EQ(NonZeroBytes(cmContinents.Items.data() + 2, Added * 198), 0u)
        << "a loaded table resized";
}

// The staff table of 10,000 people passes 1 MiB: in a sanitizer build it
// comes from the heap the sanitizer guards, like every other array, and the
// whole load runs under its checks.
TEST_F(RecordMemory, AWorldOfRealSizeLoadsIntoGuardedMemory) {
    const World world = GenerateWorld(WorldSpec::Sized(10000));
    ASSERT_GE(world.Staff.size() * 110, std::size_t{1} << 20);
    TempSavegame file(world.Builder());
    LoadAllCollections(file.Path());
    cmStaffs.BuildIndexes();
    ASSERT_EQ(cmStaffs.Count, static_cast<int32_t>(world.Staff.size()));
    EXPECT_EQ(std::memcmp(cmStaffs.Items.data(), world.Staff.data(), world.Staff.size() * 110), 0);
    EXPECT_EQ(cmStaffs.DisplayNames.size(), world.Staff.size());
#ifdef KORVANE_ADDRESS_SANITIZER
    // A block of the sanitizer's heap is one with guard zones around it.
    void* block = nullptr;
    std::size_t blockSize = 0;
    const char* kind = __asan_locate_address(cmStaffs.Items.data(), nullptr, 0, &block, &blockSize);
    EXPECT_STREQ(kind, "heap");
    EXPECT_EQ(block, cmStaffs.Items.data());
    EXPECT_EQ(blockSize, world.Staff.size() * 110);
#endif
}

} // namespace

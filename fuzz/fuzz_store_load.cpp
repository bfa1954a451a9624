// Any bytes as a savegame: the load sequence and the staff indexes must end
// in the store's own error or in tables the screens can use, and write nothing.
#include "FuzzSavegame.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static MemoryFile file;
    file.Put(data, size);
    const Layout layout(std::string_view(reinterpret_cast<const char*>(data), size));
    LoadAndCheck(file, layout);
    CloseSavegame();
    return 0;
}

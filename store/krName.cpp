/*
 * Loads the three name tables and reads single names.
 */
#include "krName.h"

TcmNames cmNames;

void TcmNames::Load() {
    FirstNames.Load();
    SecondNames.Load();
    CommonNames.Load();
}

std::string_view NameAt(const TcmNameTable& table, int64_t index) {
    if (!table.Has(index))
        return {};
    // The view points into the table's record and must not outlive it.
    return FieldView<51>(table.Items[static_cast<std::size_t>(index)].Name);
}

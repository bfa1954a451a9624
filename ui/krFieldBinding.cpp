/*
 * Moves numbers between a record's raw bytes and the double that a numeric edit works with.
 * TFieldBindings calls ReadField to show a record and WriteField to save it, with the same offset
 * and kind for both.
 */
#include "krFieldBinding.h"

namespace {

// Copying bytes works at any offset, even where a packed record leaves the field unaligned for T.
template <typename T> T Get(const void* record, std::size_t offset) {
    T v;
    std::memcpy(&v, static_cast<const char*>(record) + offset, sizeof v);
    return v;
}

template <typename T> void Put(void* record, std::size_t offset, T v) {
    std::memcpy(static_cast<char*>(record) + offset, &v, sizeof v);
}

} // namespace

double ReadField(const void* record, std::size_t offset, FieldKind kind) {
    switch (kind) {
    case FieldKind::I8:
        return Get<int8_t>(record, offset);
    case FieldKind::U8:
        return Get<uint8_t>(record, offset);
    case FieldKind::I16:
        return Get<int16_t>(record, offset);
    case FieldKind::U16:
        return Get<uint16_t>(record, offset);
    case FieldKind::I32:
        return Get<int32_t>(record, offset);
    case FieldKind::F64:
        return Get<double>(record, offset);
    }
    return 0;
}

void WriteField(void* record, std::size_t offset, FieldKind kind, double value) {
    // Doubles leave before the truncation, so 0.75 keeps its fraction.
    if (kind == FieldKind::F64)
        return Put(record, offset, value);
    // Cuts toward zero: 7.9 becomes 7 and -7.9 becomes -7.
    const double whole = std::trunc(value);
    if (!(whole >= -9.3e18 && whole <= 9.3e18))
        throw ERangeError();
    const auto n = static_cast<int64_t>(whole);
    switch (kind) {
    case FieldKind::I8:
        return Put(record, offset, Fit<int8_t>(n));
    case FieldKind::U8:
        return Put(record, offset, Fit<uint8_t>(n));
    case FieldKind::I16:
        return Put(record, offset, Fit<int16_t>(n));
    case FieldKind::U16:
        return Put(record, offset, Fit<uint16_t>(n));
    case FieldKind::I32:
        return Put(record, offset, Fit<int32_t>(n));
    case FieldKind::F64:
        break;
    }
}

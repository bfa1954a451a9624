#pragma once

#include "TRxCalcEdit.h"
#include "krCommon.h"

#include <cmath>
#include <cstddef>
#include <cstring>
#include <vector>

// How a numeric edit's value is stored in its record field.
enum class FieldKind { I8, U8, I16, U16, I32, F64 };

// One numeric edit and the record field it shows and saves.
struct TFieldBinding {
    TRxCalcEdit* Edit;
    std::size_t Offset;
    FieldKind Kind;
};

double ReadField(const void* record, std::size_t offset, FieldKind kind);
// Integer fields take the value with the fraction cut off, checked to fit.
void WriteField(void* record, std::size_t offset, FieldKind kind, double value);

// The numeric edits of a record, each bound once to its field; ShowItem and
// Save walk the description in order.
template <typename Rec> class TFieldBindings {
public:
    void Add(TRxCalcEdit* edit, std::size_t offset, FieldKind kind) {
        bindings_.push_back({edit, offset, kind});
    }
    // A run of consecutive fields of one kind, element k in edit k.
    void AddRun(TRxCalcEdit* const* edits, std::size_t n, std::size_t offset, FieldKind kind) {
        const std::size_t width = WidthOf(kind);
        for (std::size_t k = 0; k < n; ++k)
            Add(edits[k], offset + k * width, kind);
    }

    void Show(const Rec& record) const {
        for (const TFieldBinding& b : bindings_)
            b.Edit->SetValue(ReadField(&record, b.Offset, b.Kind));
    }
    void Save(Rec& record) const {
        for (const TFieldBinding& b : bindings_)
            WriteField(&record, b.Offset, b.Kind, b.Edit->Value());
    }

    static std::size_t WidthOf(FieldKind kind) {
        switch (kind) {
        case FieldKind::I8:
        case FieldKind::U8:
            return 1;
        case FieldKind::I16:
        case FieldKind::U16:
            return 2;
        case FieldKind::I32:
            return 4;
        case FieldKind::F64:
            return 8;
        }
        return 0;
    }

private:
    std::vector<TFieldBinding> bindings_;
};

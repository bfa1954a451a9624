#include "CaseFolds.h"

#include <optional>
#include <string_view>

namespace {

// Null unless every byte decodes to exactly one character: a stateless
// single-byte code page, whose text decodes byte by byte.
std::optional<TCaseFolds> CentralFolds() {
    TCaseFolds folds{};
    for (std::size_t b = 0; b < folds.size(); ++b) {
        const char byte = static_cast<char>(b);
        const QString text = DecodeCentral(std::string_view(&byte, 1));
        if (text.size() != 1)
            return std::nullopt;
        folds[b] = text.at(0).toCaseFolded().unicode();
    }
    return folds;
}

} // namespace

const TCaseFolds* CaseFolds(TCodePage codePage) {
    if (codePage != TCodePage::Central)
        return nullptr;
    static const std::optional<TCaseFolds> central = CentralFolds();
    return central ? &*central : nullptr;
}

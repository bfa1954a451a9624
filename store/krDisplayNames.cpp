#include "krDisplayNames.h"

#include "Exceptions.h"
#include "krCommon.h"
#include "krRecordMemory.h"

#include <algorithm>
#include <cstring>
#include <limits>

std::string_view TDisplayNames::operator[](int64_t i) const {
    CheckIndex(i, ends_.size());
    const auto k = static_cast<std::size_t>(i);
    const std::size_t begin = k == 0 ? 0 : ends_[k - 1] + 1;
    return std::string_view(text_.data() + begin, ends_[k] - begin);
}

namespace {

// The text's pages are taken this much at a time as it fills: taken one
// fault at a time they cost more than composing the names, and taken all
// at once the room made beyond the names would be memory held for nothing.
constexpr std::size_t TextPagesAtOnce = std::size_t{256} << 10;

} // namespace

void TDisplayNames::clear() {
    text_.clear();
    ends_.clear();
    taken_ = 0;
}

void TDisplayNames::reserve(std::size_t count, std::size_t bytes) {
    text_.reserve(bytes);
    ends_.reserve(count);
    TakePages(ends_.data(), count * sizeof(uint32_t));
}

char* TDisplayNames::Append(std::size_t length) {
    const std::size_t begin = text_.size();
    // Every name of a savegame's people fits: at most 19.5 million people
    // of at most 157 bytes each.
    if (begin + length >= std::numeric_limits<uint32_t>::max())
        throw ERangeError();
    if (begin + length + 1 > taken_ && begin + length + 1 <= text_.capacity()) {
        const std::size_t from = std::max(taken_, begin);
        taken_ = std::min(text_.capacity(), begin + length + 1 + TextPagesAtOnce);
        TakePages(text_.data() + from, taken_ - from);
    }
    text_.resize(begin + length + 1);
    ends_.push_back(static_cast<uint32_t>(begin + length));
    return text_.data() + begin;
}

void TDisplayNames::Find(std::string_view query, const std::function<void(int32_t)>& found) const {
    // A query with a NUL is in no name; any other never runs from one name
    // into the next.
    if (query.empty() || query.find('\0') != std::string_view::npos)
        return;
    const char* const text = text_.data();
    std::size_t from = 0;
    while (from < text_.size()) {
        const void* hit = ::memmem(text + from, text_.size() - from, query.data(), query.size());
        if (!hit)
            return;
        const auto at = static_cast<std::size_t>(static_cast<const char*>(hit) - text);
        const auto person = std::upper_bound(ends_.begin(), ends_.end(), at);
        found(static_cast<int32_t>(person - ends_.begin()));
        from = *person + 1;
    }
}

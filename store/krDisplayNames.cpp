#include "krDisplayNames.h"

#include "Exceptions.h"
#include "krCommon.h"

#include <algorithm>
#include <cstring>
#include <limits>

std::string_view TDisplayNames::operator[](int64_t i) const {
    CheckIndex(i, ends_.size());
    const auto k = static_cast<std::size_t>(i);
    const std::size_t begin = k == 0 ? 0 : ends_[k - 1] + 1;
    return std::string_view(text_.data() + begin, ends_[k] - begin);
}

void TDisplayNames::clear() {
    text_.clear();
    ends_.clear();
}

void TDisplayNames::reserve(std::size_t count, std::size_t bytes) {
    text_.reserve(bytes);
    ends_.reserve(count);
}

char* TDisplayNames::Append(std::size_t length) {
    const std::size_t begin = text_.size();
    // Every name of a savegame's people fits: at most 19.5 million people
    // of at most 157 bytes each.
    if (begin + length >= std::numeric_limits<uint32_t>::max())
        throw ERangeError();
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

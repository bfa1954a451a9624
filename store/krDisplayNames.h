#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// The display names of the people, each kept once: one text of every name
// in staff order, each ended by a NUL (which no name holds), and where each
// one ends. A name is a view into that text, and a search scans it in one
// pass.
class TDisplayNames {
public:
    std::size_t size() const { return ends_.size(); }
    bool empty() const { return ends_.empty(); }
    // The name of person i; ERangeError outside 0 .. size() - 1.
    std::string_view operator[](int64_t i) const;

    void clear();
    // Room for `count` names of about `bytes` bytes in all.
    void reserve(std::size_t count, std::size_t bytes);
    // Adds the next person's name of `length` bytes and returns where to
    // write it.
    char* Append(std::size_t length);

    // Calls found(i), in staff order, for every person i whose name holds
    // query as a contiguous, case-sensitive piece; an empty query finds
    // nobody.
    void Find(std::string_view query, const std::function<void(int32_t)>& found) const;

private:
    std::string text_;
    std::vector<uint32_t> ends_; // end of name i in text_, its NUL at that position
    std::size_t taken_ = 0;      // the bytes of text_'s room whose pages are taken
};

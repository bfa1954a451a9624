/*
 * Finds the version section of an ELF file and answers string lookups in its contents.
 * GetFileVersionInfoSize and GetFileVersionInfo each open the file anew and go through
 * FindResource, which checks the ELF identity, chooses the 32- or 64-bit header types for
 * FindSection and confirms the magic. A caller sizes a buffer with the first, fills it with the
 * second and passes it to VerQueryValue, which works on the bytes in memory alone.
 */
#include "VersionInfo.h"

#include <QCoreApplication>
#include <QFile>

#include <elf.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <fstream>
#include <optional>
#include <string_view>

namespace {

// Nothing larger is a version resource; a damaged header must not size a buffer.
constexpr std::uint64_t MaxResourceSize = 1 << 20;
// Bounds the header table's allocation (65536 headers of 64 bytes are 4 MiB) and keeps count *
// sizeof(Shdr) far from overflowing.
constexpr std::uint64_t MaxSections = 1 << 16;

struct Extent {
    std::uint64_t offset = 0;
    std::uint64_t size = 0;
};

// Subtracts instead of adding, since offset + size could wrap round. With a file of 100 bytes,
// offset 90 and size 20 fail because 20 > 100 - 90.
bool Fits(std::uint64_t offset, std::uint64_t size, std::uint64_t fileSize) {
    return offset <= fileSize && size <= fileSize - offset;
}

bool ReadAt(std::ifstream& file, std::uint64_t offset, void* target, std::size_t size) {
    // A read that ran past the end leaves the fail bit set, and seekg would then do nothing, so
    // the state is reset before each seek.
    file.clear();
    file.seekg(static_cast<std::streamoff>(offset));
    file.read(static_cast<char*>(target), static_cast<std::streamsize>(size));
    return file.good() || (file.eof() && file.gcount() == static_cast<std::streamsize>(size));
}

template <typename Ehdr, typename Shdr>
std::optional<Extent> FindSection(std::ifstream& file, std::uint64_t fileSize) {
    Ehdr header;
    // The entry size must equal sizeof(Shdr), because the whole table is read straight into a
    // vector of that type.
    if (!ReadAt(file, 0, &header, sizeof header) || header.e_shentsize != sizeof(Shdr) ||
        header.e_shoff == 0)
        return std::nullopt;
    std::uint64_t count = header.e_shnum;
    std::uint64_t names = header.e_shstrndx;
    if (count == 0 || names == SHN_XINDEX) {
        // Large section counts live in the first section header.
        Shdr first;
        if (!ReadAt(file, header.e_shoff, &first, sizeof first))
            return std::nullopt;
        if (count == 0)
            count = first.sh_size;
        if (names == SHN_XINDEX)
            names = first.sh_link;
    }
    // The test of names against count is what makes sections[names] below a valid index.
    if (count == 0 || count > MaxSections || names >= count ||
        !Fits(header.e_shoff, count * sizeof(Shdr), fileSize))
        return std::nullopt;
    std::vector<Shdr> sections(count);
    if (!ReadAt(file, header.e_shoff, sections.data(), count * sizeof(Shdr)))
        return std::nullopt;

    const Shdr& table = sections[names];
    if (table.sh_type == SHT_NOBITS || table.sh_size > MaxResourceSize * 16 ||
        !Fits(table.sh_offset, table.sh_size, fileSize))
        return std::nullopt;
    std::string nameTable(table.sh_size, '\0');
    if (!ReadAt(file, table.sh_offset, nameTable.data(), nameTable.size()))
        return std::nullopt;

    const std::string_view wanted = VersionSectionName;
    for (const Shdr& section : sections) {
        if (section.sh_name >= nameTable.size())
            continue;
        // The string's own terminator follows the table, so a name at its end stops there even
        // when the file's table lacks the last NUL.
        const char* name = nameTable.c_str() + section.sh_name;
        // A NOBITS section takes no room in the file and is passed over, while a section with the
        // right name but a bad extent ends the search.
        if (name != wanted || section.sh_type == SHT_NOBITS)
            continue;
        if (section.sh_size > MaxResourceSize ||
            !Fits(section.sh_offset, section.sh_size, fileSize))
            return std::nullopt;
        return Extent{section.sh_offset, section.sh_size};
    }
    return std::nullopt;
}

// The resource's extent in the file, when it has one that starts with the magic.
std::optional<Extent> FindResource(std::ifstream& file) {
    if (!file)
        return std::nullopt;
    file.seekg(0, std::ios::end);
    const auto end = file.tellg();
    if (end < 0)
        return std::nullopt;
    const auto fileSize = static_cast<std::uint64_t>(end);

    unsigned char ident[EI_NIDENT];
    // Only little-endian files are taken, as the header fields are used without swapping bytes.
    if (fileSize < EI_NIDENT || !ReadAt(file, 0, ident, sizeof ident) ||
        std::memcmp(ident, ELFMAG, SELFMAG) != 0 || ident[EI_DATA] != ELFDATA2LSB)
        return std::nullopt;
    std::optional<Extent> extent;
    if (ident[EI_CLASS] == ELFCLASS64)
        extent = FindSection<Elf64_Ehdr, Elf64_Shdr>(file, fileSize);
    else if (ident[EI_CLASS] == ELFCLASS32)
        extent = FindSection<Elf32_Ehdr, Elf32_Shdr>(file, fileSize);
    if (!extent)
        return std::nullopt;

    // The NUL is compared too, so a longer first string such as KORVANE-VERSION-10 does not match.
    const std::size_t magicSize = std::strlen(VersionMagic) + 1;
    std::string magic(magicSize, '\0');
    if (extent->size < magicSize || !ReadAt(file, extent->offset, magic.data(), magicSize) ||
        std::memcmp(magic.data(), VersionMagic, magicSize) != 0)
        return std::nullopt;
    return extent;
}

bool EqualNoCase(std::string_view a, std::string_view b) {
    // Sizes are compared first because std::equal is given no end for b.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// The key's parts between backslashes, empty ones dropped.
std::vector<std::string_view> SplitKey(std::string_view key) {
    // The parts are views into the caller's key, which must outlive them. A leading backslash
    // gives an empty part, so \VarFileInfo\Translation yields two parts.
    std::vector<std::string_view> parts;
    while (!key.empty()) {
        const std::size_t slash = key.find('\\');
        const std::string_view part = key.substr(0, slash);
        if (!part.empty())
            parts.push_back(part);
        if (slash == std::string_view::npos)
            break;
        key.remove_prefix(slash + 1);
    }
    return parts;
}

// The resource's strings, up to the buffer's end; a last one without its NUL is dropped.
std::vector<std::string_view> Strings(const std::vector<char>& buffer) {
    std::vector<std::string_view> strings;
    const std::string_view all(buffer.data(), buffer.size());
    std::size_t pos = 0;
    while (pos < all.size()) {
        const std::size_t nul = all.find('\0', pos);
        if (nul == std::string_view::npos)
            break;
        strings.push_back(all.substr(pos, nul - pos));
        pos = nul + 1;
    }
    return strings;
}

bool ParseHex32(std::string_view text, std::uint32_t& value) {
    if (text.size() != 8)
        return false;
    // Eight digits of four bits fill the 32 bits exactly. After a failure inside the loop, value
    // holds the digits read so far.
    value = 0;
    for (const char c : text) {
        const int digit = std::isdigit(static_cast<unsigned char>(c))
                              ? c - '0'
                              : std::tolower(static_cast<unsigned char>(c)) - 'a' + 10;
        if (digit < 0 || digit > 15)
            return false;
        value = value << 4 | static_cast<std::uint32_t>(digit);
    }
    return true;
}

} // namespace

std::uint32_t GetFileVersionInfoSize(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    const std::optional<Extent> extent = FindResource(file);
    // FindSection has capped the size at 1 MiB, so the cast loses nothing.
    return extent ? static_cast<std::uint32_t>(extent->size) : 0;
}

bool GetFileVersionInfo(const std::string& path, std::vector<char>& buffer) {
    std::ifstream file(path, std::ios::binary);
    const std::optional<Extent> extent = FindResource(file);
    if (!extent || buffer.empty())
        return false;
    // A short buffer gets only the start of the resource, and Strings later drops the string that
    // was cut; in a longer one the bytes behind the resource keep what they held.
    const std::size_t size = std::min<std::size_t>(buffer.size(), extent->size);
    return ReadAt(file, extent->offset, buffer.data(), size);
}

// value is written only when the result is true.
bool VerQueryValue(const std::vector<char>& buffer, const std::string& key, std::string& value) {
    const std::vector<std::string_view> strings = Strings(buffer);
    if (strings.empty() || strings.front() != VersionMagic)
        return false;
    const std::vector<std::string_view> parts = SplitKey(key);

    if (parts.size() == 2 && EqualNoCase(parts[0], "VarFileInfo") &&
        EqualNoCase(parts[1], "Translation")) {
        std::string entries;
        for (const std::string_view s : strings) {
            std::uint32_t code = 0;
            if (s.size() == 9 && s[0] == 'T' && ParseHex32(s.substr(1), code)) {
                // High word first, each word low byte first: T041904E3 gives 0x0419 and 0x04E3,
                // stored as the bytes 19 04 E3 04.
                for (const std::uint32_t word : {code >> 16, code & 0xFFFF}) {
                    entries += static_cast<char>(word & 0xFF);
                    entries += static_cast<char>(word >> 8);
                }
            }
        }
        if (entries.empty())
            return false;
        value = entries;
        return true;
    }

    std::uint32_t wanted = 0;
    if (parts.size() != 3 || !EqualNoCase(parts[0], "StringFileInfo") ||
        !ParseHex32(parts[1], wanted))
        return false;
    bool inTable = false;
    for (const std::string_view s : strings) {
        std::uint32_t code = 0;
        if (!s.empty() && s[0] == 'S') {
            // Every S string decides afresh, so a table that is not the wanted one also ends the
            // one before it.
            inTable = ParseHex32(s.substr(1), code) && code == wanted;
        } else if (inTable && !s.empty() && s[0] == 'V') {
            // The first '=' divides name from value, so a value may itself contain one: VName=a=b
            // gives a=b for Name. The first matching name wins.
            const std::size_t equals = s.find('=');
            if (equals != std::string_view::npos &&
                EqualNoCase(s.substr(1, equals - 1), parts[2])) {
                value = std::string(s.substr(equals + 1));
                return true;
            }
        }
    }
    return false;
}

std::string ProgramFileName() {
    if (::access("/proc/self/exe", R_OK) == 0)
        return "/proc/self/exe";
    return QFile::encodeName(QCoreApplication::applicationFilePath()).toStdString();
}

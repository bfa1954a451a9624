/*
 * Builds the input for version tests in two stages: a list of entries becomes the bytes of a
 * resource, and named byte strings become sections of a minimal ELF file. The file is laid out as
 * ELF header, section contents, then section headers, and the offsets are computed from that
 * order.
 */
#pragma once

#include <elf.h>

#include <cstring>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

// Small ELF files with chosen sections, and version resources to put in them.

inline std::string VersionResource(const std::vector<std::string>& entries) {
    // The closing NUL is added by hand, because a std::string made from a literal leaves the
    // terminator out.
    std::string bytes = std::string("KORVANE-VERSION-1") + '\0';
    for (const std::string& entry : entries)
        bytes += entry + '\0';
    return bytes;
}

// The resource the program carries.
inline std::string ProgramResource(const std::string& fileVersion = "2.5.0.33",
                                   const std::string& code = "041904E3") {
    // The same code goes into both the T and the S entry. An empty value keeps its equals sign, so
    // the name is present with nothing after it.
    return VersionResource({"T" + code, "S" + code,
                            "VCompanyName=", "VFileDescription=", "VFileVersion=" + fileVersion,
                            "VInternalName=", "VLegalCopyright=", "VOriginalFilename=",
                            "VProductName=", "VProductVersion=2.5", "VComments="});
}

// A 64-bit little-endian ELF file holding the sections (name, contents).
inline void WriteElf(const std::string& path,
                     const std::vector<std::pair<std::string, std::string>>& sections) {
    // The table starts with a NUL, so offset 0 is the empty name that the null section uses.
    std::string names(1, '\0');
    std::vector<std::size_t> nameOffsets;
    for (const auto& section : sections) {
        nameOffsets.push_back(names.size());
        names += section.first + '\0';
    }
    // The table's own name must go in before the table is added as a section, since its contents
    // are copied at that point.
    const std::size_t namesName = names.size();
    names += std::string(".shstrtab") + '\0';

    std::string body;
    std::vector<Elf64_Shdr> headers(1); // the null section
    std::memset(headers.data(), 0, sizeof(Elf64_Shdr));
    // Offsets count from the start of the file, so the 64 bytes of the ELF header are added: a
    // first section of 4 bytes stands at 64 and the next one at 68.
    auto add = [&](std::size_t name, const std::string& contents, Elf64_Word type) {
        Elf64_Shdr h;
        std::memset(&h, 0, sizeof h);
        h.sh_name = static_cast<Elf64_Word>(name);
        h.sh_type = type;
        h.sh_offset = sizeof(Elf64_Ehdr) + body.size();
        h.sh_size = contents.size();
        h.sh_addralign = 1;
        body += contents;
        headers.push_back(h);
    };
    for (std::size_t k = 0; k < sections.size(); ++k)
        add(nameOffsets[k], sections[k].second, SHT_PROGBITS);
    // The name table must be added last, because the ELF header below finds it as the last
    // section.
    add(namesName, names, SHT_STRTAB);

    Elf64_Ehdr e;
    std::memset(&e, 0, sizeof e);
    std::memcpy(e.e_ident, ELFMAG, SELFMAG);
    e.e_ident[EI_CLASS] = ELFCLASS64;
    e.e_ident[EI_DATA] = ELFDATA2LSB;
    e.e_ident[EI_VERSION] = EV_CURRENT;
    e.e_type = ET_EXEC;
    e.e_machine = EM_X86_64;
    e.e_version = EV_CURRENT;
    e.e_ehsize = sizeof(Elf64_Ehdr);
    e.e_shoff = sizeof(Elf64_Ehdr) + body.size();
    e.e_shentsize = sizeof(Elf64_Shdr);
    e.e_shnum = static_cast<Elf64_Half>(headers.size());
    e.e_shstrndx = static_cast<Elf64_Half>(headers.size() - 1);

    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(&e), sizeof e);
    out.write(body.data(), static_cast<std::streamsize>(body.size()));
    out.write(reinterpret_cast<const char*>(headers.data()),
              static_cast<std::streamsize>(headers.size() * sizeof(Elf64_Shdr)));
}

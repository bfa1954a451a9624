#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The Windows version-information calls, played on an ELF file. The
// resource is the section VersionSectionName: a list of NUL-terminated
// strings, the first VersionMagic, then
//   "T" + 8 hex digits    a translation entry (language, code page), e.g. T041904E3
//   "S" + 8 hex digits    starts the string table of that language and code page
//   "V" + name "=" value  one string of the table last started
// cmake/KorvaneVersion.cmake writes it into the program.

inline constexpr const char* VersionSectionName = ".korvane.version";
inline constexpr const char* VersionMagic = "KORVANE-VERSION-1";

// The size of the file's version information; 0 when it has none or cannot be read.
std::uint32_t GetFileVersionInfoSize(const std::string& path);

// Reads the version information into the start of `buffer`, at most
// buffer.size() bytes. False when the file has none or cannot be read.
bool GetFileVersionInfo(const std::string& path, std::vector<char>& buffer);

// Looks up "\StringFileInfo\LLLLCCCC\Name" (a string, without its NUL) or
// "\VarFileInfo\Translation" (each entry as a little-endian 16-bit language
// then code page). Keys compare without regard to case.
bool VerQueryValue(const std::vector<char>& buffer, const std::string& key, std::string& value);

// The program's own file: /proc/self/exe, else the application's file path.
std::string ProgramFileName();

#pragma once

#include <QString>

#include <string>
#include <string_view>

// The two single-byte code pages of the savegame's text.
enum class TCodePage {
    Central, // windows-1250: record lists and name lines
    Default  // windows-1252: bold labels that name a referenced record
};

QString DecodeCentral(std::string_view raw);
QString DecodeDefault(std::string_view raw);
QString Decode(TCodePage codePage, std::string_view raw);

// Characters that windows-1250 lacks become the converter's substitute byte.
std::string EncodeCentral(const QString& text);

// Throws Exception when the Qt build cannot convert both code pages; called once at start-up.
void CheckCodePages();

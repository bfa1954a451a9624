#pragma once

#include <QString>

#include <string>
#include <string_view>

// The two code pages of the savegame's text.
enum class TCodePage {
    Central, // windows-1250: record lists and name lines
    Default  // the ANSI code page of the user's locale, single- or double-byte:
             // bold labels that name a referenced record
};

QString DecodeCentral(std::string_view raw);
// In a double-byte code page a lead byte and its trail byte make one
// character; a lead byte that ends the text, as where a field's width cuts
// a pair, reads as one before a byte that cannot follow it: the converter's
// substitute.
QString DecodeDefault(std::string_view raw);
QString Decode(TCodePage codePage, std::string_view raw);

// Characters that windows-1250 lacks become the converter's substitute byte, or
// nothing for the invisible ones (variation selectors and the like).
std::string EncodeCentral(const QString& text);

// Makes the code page of the user's locale the default one, once Qt is known
// to convert it and windows-1250; throws Exception when it cannot. Called once
// at start-up.
void SetUpCodePages();

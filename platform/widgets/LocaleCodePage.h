#pragma once

#include <QString>

// The locale that names the user's character set: LC_ALL, else LC_CTYPE,
// else LANG; an empty variable counts as unset.
QString CharacterLocale();

// The ANSI code page that a desktop in the language of `localeName`
// ("cs_CZ.UTF-8", "sr_RS@latin", "ja_JP", "C") shows savegame text in: the
// single-byte Central European, Cyrillic, Greek, Turkish, Hebrew, Arabic,
// Baltic, Vietnamese and Thai ones, the double-byte Japanese, Chinese and
// Korean ones, else windows-1252, which is also the C locale's.
const char* LocaleCodePage(const QString& localeName);

#pragma once

#include <QString>

// The class library's number formatting by pattern, for the patterns the
// screens use: '0' a digit always written, '#' a digit written when needed,
// '.' the decimal separator, ',' anywhere before it turns on thousands
// grouping. Other characters are copied as they stand. Rounds half away
// from zero; the separators are those of QLocale().
QString FormatFloat(const QString& pattern, double value);

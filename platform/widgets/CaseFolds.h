#pragma once

#include "CodePages.h"

#include <array>

// Single-byte text compared as Qt compares it without case, byte by byte:
// entry b is the case fold of the one character that byte b decodes to.
using TCaseFolds = std::array<char16_t, 256>;

// The folds of windows-1250, computed once through Qt's own decoder and
// case folding; null for a code page that may take two bytes to a character
// (the Default one may), whose text must be decoded to be compared.
const TCaseFolds* CaseFolds(TCodePage codePage);

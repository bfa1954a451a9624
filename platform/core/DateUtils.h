#pragma once

// The date value: whole days counted from 30 December 1899 (day 0).
// A double, as the date edits hold it; only whole days are used.
using TDateTime = double;

constexpr int MinDateYear = 1;
constexpr int MaxDateYear = 9999;

bool IsLeapYear(int year);
int DaysInMonth(int year, int month);

// Raise EConvertError("Invalid argument to date encode") outside 1 January 1
// to 31 December 9999.
TDateTime EncodeDate(int year, int month, int day);
void DecodeDate(TDateTime date, int& year, int& month, int& day);

bool TryEncodeDate(int year, int month, int day, TDateTime& date);

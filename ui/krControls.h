#pragma once

#include "TListBoxModel.h"

#include <QHash>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class QLabel;
class QObject;
class QWidget;
class TComboBox;
class TComboEdit;
class TDateEdit;
class TRxCalcEdit;
class TSpeedButton;

// Builders for the controls the record frames share, so every frame sets
// them up alike (names, fonts, accessibility).

// A numeric edit without calculator button, checked on leaving and
// formatted while editing.
TRxCalcEdit* NewCalcEdit(QWidget* parent, const char* name, double minValue, double maxValue,
                         int maxLength, bool zeroEmpty = true, const char* displayFormat = ",0",
                         int decimalPlaces = 0);

// A read-only label in the bold type of edId and edName.
QLabel* NewBoldLabel(QWidget* parent, const char* name);

// A caption label; when given, `buddy` is the control it names.
QLabel* NewCaption(QWidget* parent, const char* name, const QString& text,
                   QWidget* buddy = nullptr);

// A jump button; `accessibleName` says where it leads ("Jump to nation").
TSpeedButton* NewJumpButton(QWidget* parent, const char* name, const QString& accessibleName);

TComboBox* NewComboBox(QWidget* parent, const char* name);
TDateEdit* NewDateEdit(QWidget* parent, const char* name);
TComboEdit* NewComboEdit(QWidget* parent, const char* name);

// The widgets below `owner` by their names, found in one walk of the tree
// (the first of a name wins); a search per name walks the whole tree again.
QHash<QString, QWidget*> ChildrenByName(const QObject* owner);

// Savegame text for the record lists and name lines (windows-1250).
QString ListText(std::string_view raw);
// Typed text in the savegame's code page; empty when a character of it has
// no byte there, so that it can occur in no record.
std::string SavegameText(const QString& text);

// The lines of a list whose line k names person map[k]: their display names,
// read from the store when they are shown, so the list copies none; a line
// whose person has no name shows empty. `map` must outlive the list's use
// of it.
TListBoxModel::TLineSource DisplayNameLines(const std::vector<int32_t>& map);

// Savegame text for the bold labels that name a referenced record: the code
// page of the user's locale, single- or double-byte (DecodeDefault).
QString ReferenceText(std::string_view raw);

// A reference beside its jump button: with a record, its name and the
// button enabled with the record's position as Tag; without one, `none`
// and the button disabled, its Tag left as it was.
void ShowReference(QLabel* label, TSpeedButton* button, bool present, int32_t index,
                   std::string_view name, const QString& none = "none");

// The same for a reference to record `index` of `table`: present only when
// the table has that record, whose name `name(record)` gives; a position
// outside the table is never read.
template <typename Table, typename Name>
void ShowReference(QLabel* label, TSpeedButton* button, const Table& table, int32_t index,
                   Name name, const QString& none = "none") {
    if (!table.Has(index))
        return ShowReference(label, button, false, index, std::string_view(), none);
    const auto text = name(table.Items[static_cast<std::size_t>(index)]);
    ShowReference(label, button, true, index, std::string_view(text), none);
}

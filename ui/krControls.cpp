/*
 * Creates the controls the record pages share and carries text between the savegame's bytes and
 * the screen. Each builder hands its widget to the given parent, which then owns it under Qt's
 * rules, and sets the object name that ChildrenByName collects by. List text and reference text go
 * through different decoders, and ShowReference sets a label and its jump button together.
 */
#include "krControls.h"

#include "CodePages.h"
#include "TComboBox.h"
#include "TComboEdit.h"
#include "TDateEdit.h"
#include "TRxCalcEdit.h"
#include "TSpeedButton.h"
#include "krStaff.h"

#include <QLabel>

TRxCalcEdit* NewCalcEdit(QWidget* parent, const char* name, double minValue, double maxValue,
                         int maxLength, bool zeroEmpty, const char* displayFormat,
                         int decimalPlaces) {
    // The settings are filled by position and in another order than the parameters: decimalPlaces
    // comes third and maxLength fifth.
    auto* edit = new TRxCalcEdit(
        parent, {minValue, maxValue, decimalPlaces, displayFormat, maxLength, zeroEmpty, true});
    edit->setObjectName(name);
    return edit;
}

QLabel* NewBoldLabel(QWidget* parent, const char* name) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    // Plain text keeps a name that contains markup from being drawn as rich text.
    label->setTextFormat(Qt::PlainText);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

QLabel* NewCaption(QWidget* parent, const char* name, const QString& text, QWidget* buddy) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    if (buddy)
        label->setBuddy(buddy);
    return label;
}

TSpeedButton* NewJumpButton(QWidget* parent, const char* name, const QString& accessibleName) {
    auto* button = new TSpeedButton(parent);
    button->setObjectName(name);
    button->setAccessibleName(accessibleName);
    return button;
}

TComboBox* NewComboBox(QWidget* parent, const char* name) {
    auto* box = new TComboBox(parent);
    box->setObjectName(name);
    return box;
}

TDateEdit* NewDateEdit(QWidget* parent, const char* name) {
    auto* edit = new TDateEdit(parent);
    edit->setObjectName(name);
    return edit;
}

TComboEdit* NewComboEdit(QWidget* parent, const char* name) {
    auto* edit = new TComboEdit(parent);
    edit->setObjectName(name);
    return edit;
}

QHash<QString, QWidget*> ChildrenByName(const QObject* owner) {
    QHash<QString, QWidget*> named;
    // insert replaces an existing entry, so it is given the widget already stored under the name,
    // if there is one: a second "edId" stores the first again.
    for (QWidget* w : owner->findChildren<QWidget*>())
        if (!w->objectName().isEmpty())
            named.insert(w->objectName(), named.value(w->objectName(), w));
    return named;
}

TListBoxModel::TLineSource DisplayNameLines(const std::vector<int32_t>& map) {
    return [&map](int line) -> std::string_view {
        if (line < 0 || static_cast<std::size_t>(line) >= map.size())
            return {};
        const int32_t person = map[static_cast<std::size_t>(line)];
        if (person < 0 || static_cast<std::size_t>(person) >= cmStaffs.DisplayNames.size())
            return {};
        return cmStaffs.DisplayNames[person];
    };
}

QString ListText(std::string_view raw) {
    return DecodeCentral(raw);
}

std::string SavegameText(const QString& text) {
    // A character without a byte does not survive the way there and back, so the texts differ.
    // Empty input also gives an empty result, so the result alone does not tell the two cases
    // apart.
    std::string bytes = EncodeCentral(text);
    return DecodeCentral(bytes) == text ? bytes : std::string();
}

// The same byte can read differently here and in ListText: 0xE8 is č in windows-1250 and è in
// windows-1252.
QString ReferenceText(std::string_view raw) {
    return DecodeDefault(raw);
}

void ShowReference(QLabel* label, TSpeedButton* button, bool present, int32_t index,
                   std::string_view name, const QString& none) {
    if (!present) {
        label->setText(none);
        button->setEnabled(false);
        return;
    }
    label->setText(ReferenceText(name));
    button->Tag = index;
    button->setEnabled(true);
}

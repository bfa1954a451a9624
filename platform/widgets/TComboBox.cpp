#include "TComboBox.h"

#include "Guard.h"

TComboBox::TComboBox(QWidget* parent) : QComboBox(parent) {
    setEditable(false);
    setInsertPolicy(QComboBox::NoInsert);
    Bind(this, &QComboBox::activated, this, [this] { emit Change(); });
}

void TComboBox::AddItem(const QString& text) {
    AddItems(QStringList{text});
}

void TComboBox::AddItems(const QStringList& texts) {
    const int selected = currentIndex();
    addItems(texts);
    if (selected < 0)
        setCurrentIndex(-1);
}

void TComboBox::Clear() {
    clear();
}

void TComboBox::SetItemIndex(int index) {
    setCurrentIndex(index >= 0 && index < count() ? index : -1);
}

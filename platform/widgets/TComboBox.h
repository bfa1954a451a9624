#pragma once

#include <QComboBox>
#include <QStringList>

// A drop-down list: the user picks one of its items and types nothing.
// Unlike a plain QComboBox, adding items selects none of them, and the list
// drops down below the box rather than popping up over it centred on the
// chosen item: that popup measures every item each time it opens, which
// for the thousands of cities of a large savegame takes a tenth of a second.
class TComboBox : public QComboBox {
    Q_OBJECT

public:
    explicit TComboBox(QWidget* parent = nullptr);

    void AddItem(const QString& text);
    void AddItems(const QStringList& texts);
    void Clear();
    int Count() const { return count(); }
    // The selected item, or -1.
    int ItemIndex() const { return currentIndex(); }
    // A position outside the items selects none and shows an empty box.
    void SetItemIndex(int index);

    void showPopup() override;

signals:
    // The user picked an item.
    void Change();

private:
    class Items;
    Items* items_;
};

#pragma once

#include <QComboBox>
#include <QStringList>

// A drop-down list: the user picks one of its items and types nothing.
// Unlike a plain QComboBox, adding items selects none of them.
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

signals:
    // The user picked an item.
    void Change();

private:
    class Items;
    Items* items_;
};

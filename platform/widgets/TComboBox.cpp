#include "TComboBox.h"

#include "Guard.h"

#include <QAbstractListModel>
#include <QApplication>
#include <QListView>
#include <QProxyStyle>

// The texts in one list. Qt's own model makes an item object per text,
// which for the thousands of cities of a large savegame costs more than the
// rest of their page's set-up.
class TComboBox::Items : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;

    void Append(const QStringList& texts) {
        if (texts.isEmpty())
            return;
        beginInsertRows(QModelIndex(), Count(), Count() + Count(texts) - 1);
        texts_ += texts;
        endInsertRows();
    }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override {
        return parent.isValid() ? 0 : Count();
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (!Holds(index) || (role != Qt::DisplayRole && role != Qt::EditRole))
            return QVariant();
        return texts_.at(index.row());
    }
    bool setData(const QModelIndex& index, const QVariant& value, int role) override {
        if (!Holds(index) || (role != Qt::DisplayRole && role != Qt::EditRole))
            return false;
        texts_[index.row()] = value.toString();
        emit dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole});
        return true;
    }
    bool insertRows(int row, int count, const QModelIndex& parent) override {
        if (parent.isValid() || count < 1 || row < 0 || row > Count())
            return false;
        beginInsertRows(QModelIndex(), row, row + count - 1);
        texts_.insert(row, count, QString());
        endInsertRows();
        return true;
    }
    bool removeRows(int row, int count, const QModelIndex& parent) override {
        if (parent.isValid() || count < 1 || row < 0 || count > Count() - row)
            return false;
        beginRemoveRows(QModelIndex(), row, row + count - 1);
        texts_.remove(row, count);
        endRemoveRows();
        return true;
    }

private:
    static int Count(const QStringList& texts) { return static_cast<int>(texts.size()); }
    int Count() const { return Count(texts_); }
    bool Holds(const QModelIndex& index) const {
        return index.isValid() && index.model() == this && !index.parent().isValid() &&
               index.row() < Count();
    }

    QStringList texts_;
};

namespace {

// The application's style with one difference: a drop-down list drops down.
class DropDownStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        if (hint == SH_ComboBox_Popup)
            return 0;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

// One for every box that has dropped its list, kept to the end of the
// process: a widget's style must outlive the widget.
QStyle* SharedDropDownStyle() {
    static QStyle* const style = new DropDownStyle(QApplication::style()->name());
    return style;
}

} // namespace

TComboBox::TComboBox(QWidget* parent) : QComboBox(parent) {
    items_ = new Items(this);
    setModel(items_);
    setEditable(false);
    setInsertPolicy(QComboBox::NoInsert);
    Bind(this, &QComboBox::activated, this, [this] { emit Change(); });
}

void TComboBox::AddItem(const QString& text) {
    AddItems(QStringList{text});
}

void TComboBox::AddItems(const QStringList& texts) {
    const int selected = currentIndex();
    items_->Append(texts);
    if (selected < 0)
        setCurrentIndex(-1);
}

void TComboBox::Clear() {
    clear();
}

void TComboBox::showPopup() {
    // Set when the list is first wanted: giving a box a style of its own
    // costs more than the rest of building it, and most are never opened.
    if (style() != SharedDropDownStyle()) {
        setStyle(SharedDropDownStyle());
        // A mouse press or a typed letter may have built the list under the
        // application's style, whose popup has no scroll bar; the list's
        // frame takes no notice of its box's new style by itself.
        view()->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        QEvent changed(QEvent::StyleChange);
        QCoreApplication::sendEvent(view()->parentWidget(), &changed);
    }
    // Every item has the size of one, so the list lays itself out without
    // measuring each.
    if (auto* list = qobject_cast<QListView*>(view()))
        list->setUniformItemSizes(true);
    QComboBox::showPopup();
}

void TComboBox::SetItemIndex(int index) {
    setCurrentIndex(index >= 0 && index < count() ? index : -1);
}

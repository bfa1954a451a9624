#include "TListBox.h"

#include "Guard.h"
#include "TListBoxModel.h"

#include <QMouseEvent>

TListBox::TListBox(QWidget* parent) : QListView(parent), model_(new TListBoxModel(this)) {
    setModel(model_);
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setLayoutMode(QListView::SinglePass);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

void TListBox::AddLine(std::string_view raw) {
    model_->AddLine(raw);
}

void TListBox::Clear() {
    model_->Clear();
}

int TListBox::Count() const {
    return model_->Count();
}

std::string_view TListBox::Line(int i) const {
    return model_->Line(i);
}

QString TListBox::LineText(int i) const {
    return model_->LineText(i);
}

void TListBox::BeginUpdate() {
    model_->BeginUpdate();
}

void TListBox::EndUpdate() {
    model_->EndUpdate();
}

void TListBox::SetCodePage(TCodePage codePage) {
    model_->SetCodePage(codePage);
}

int TListBox::ItemIndex() const {
    const QModelIndexList rows = selectionModel()->selectedIndexes();
    return rows.isEmpty() ? -1 : rows.constFirst().row();
}

void TListBox::SetItemIndex(int i) {
    if (i < 0 || i >= model_->rowCount()) {
        selectionModel()->clearSelection();
        selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
        return;
    }
    const QModelIndex index = model_->index(i);
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    scrollTo(index);
}

// Runs the view's own handling of one input event and reports a change of
// the selected line as a click.
template <typename Base> void TListBox::UserInput(Base&& base) {
    const int before = ItemIndex();
    base();
    if (ItemIndex() != before)
        Guard([this] { emit Click(); });
}

void TListBox::mousePressEvent(QMouseEvent* event) {
    // Below the last line nothing is hit and nothing changes.
    if (!indexAt(event->position().toPoint()).isValid()) {
        setFocus(Qt::MouseFocusReason);
        event->accept();
        return;
    }
    UserInput([&] { QListView::mousePressEvent(event); });
}

void TListBox::mouseMoveEvent(QMouseEvent* event) {
    UserInput([&] { QListView::mouseMoveEvent(event); });
}

void TListBox::mouseReleaseEvent(QMouseEvent* event) {
    UserInput([&] { QListView::mouseReleaseEvent(event); });
}

void TListBox::mouseDoubleClickEvent(QMouseEvent* event) {
    if (!indexAt(event->position().toPoint()).isValid()) {
        event->accept();
        return;
    }
    UserInput([&] { QListView::mouseDoubleClickEvent(event); });
}

void TListBox::keyPressEvent(QKeyEvent* event) {
    UserInput([&] { QListView::keyPressEvent(event); });
}

/*
 * Shows a single-selection list whose lines all share one height, and works out where each lies by
 * multiplication and division instead of a stored layout. The text comes from the model, to which
 * the line methods forward. The vertical scroll bar's value is the number of the top line, and
 * with the cached size of the last line it feeds the hit testing, the scrolling, the selection by
 * rectangle and the painting. Whatever may alter that size (a reset, inserted or changed rows, a
 * new font or style) drops the cache, and the next question measures it again. Mouse and keyboard
 * handlers run through one wrapper that compares the selection before and after.
 */
#include "TListBox.h"

#include "Guard.h"

#include <QAccessible>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>

// The model is created as a child of the list, so Qt deletes it with the list and model_ stays
// valid for the list's whole life.
TListBox::TListBox(QWidget* parent) : QListView(parent), model_(new TListBoxModel(this)) {
    setModel(model_);
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setLayoutMode(QListView::SinglePass);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

void TListBox::AddLine(std::string_view raw) {
    model_->AddLine(raw);
}

void TListBox::SetSource(TListBoxModel::TLineSource source) {
    model_->SetSource(std::move(source));
}

void TListBox::AddSourceLine() {
    model_->AddSourceLine();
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
    // Read from the selection, not from the current index: a line can be current, and so the start
    // of keyboard moves, without being selected.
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
        // The base handler is skipped here, so the selection and the current line stay as they
        // were. What a press must still do, taking the focus, is done by hand, and accepting the
        // event keeps it from going on to the parent.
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

// ---- lines placed by arithmetic ------------------------------------------

int TListBox::Rows() const {
    return model_->rowCount();
}

QSize TListBox::LineSize() const {
    // A default QSize is invalid and means "not measured yet". The zero size of an empty list is
    // returned but not stored, so the first line added later is measured properly.
    if (!lineSize_.isValid()) {
        if (Rows() == 0)
            return QSize(0, 0);
        QStyleOptionViewItem option;
        initViewItemOption(&option);
        const QModelIndex last = model_->index(Rows() - 1);
        const QSize size = itemDelegateForIndex(last)->sizeHint(option, last);
        // At least 1 pixel high: once there are rows LineHeight() is never 0, and scrollTo and
        // moveCursor divide by it without a check of their own.
        lineSize_ = QSize(std::max(0, size.width()), std::max(1, size.height()));
    }
    return lineSize_;
}

// The lines reach across the list, or further when they are wider.
int TListBox::LineWidth() const {
    return std::max(viewport()->width(), LineSize().width());
}

int TListBox::LinesShown() const {
    const int height = LineHeight();
    return height > 0 ? std::max(1, viewport()->height() / height) : 1;
}

int TListBox::TopLine() const {
    // A line number, not pixels; verticalOffset turns it into pixels. Code that mixes the two
    // units misplaces every line.
    return verticalScrollBar()->value();
}

std::pair<int, int> TListBox::LinesIn(int top, int bottom) const {
    const int height = LineHeight();
    const int64_t offset = verticalOffset();
    if (height == 0 || int64_t{bottom} + offset < 0)
        return {0, -1};
    const int64_t first = std::max<int64_t>(0, (int64_t{top} + offset) / height);
    const int64_t last = std::min<int64_t>(Rows() - 1, (int64_t{bottom} + offset) / height);
    return {static_cast<int>(std::min<int64_t>(first, Rows())), static_cast<int>(last)};
}

int TListBox::LineAt(int y) const {
    const int height = LineHeight();
    if (height == 0)
        return -1;
    const int64_t position = int64_t{y} + verticalOffset();
    if (position < 0 || position / height >= Rows())
        return -1;
    return static_cast<int>(position / height);
}

QRect TListBox::visualRect(const QModelIndex& index) const {
    if (!index.isValid() || index.model() != model_ || index.parent() != rootIndex() ||
        index.column() != modelColumn())
        return QRect();
    const int height = LineHeight();
    return QRect(-horizontalOffset(), (index.row() - TopLine()) * height, LineWidth(), height);
}

QModelIndex TListBox::indexAt(const QPoint& point) const {
    const int line = LineAt(point.y());
    const int x = point.x() + horizontalOffset();
    if (line < 0 || x < 0 || x >= LineWidth())
        return QModelIndex();
    return model_->index(line);
}

int TListBox::horizontalOffset() const {
    return horizontalScrollBar()->value();
}

int TListBox::verticalOffset() const {
    return TopLine() * LineHeight();
}

bool TListBox::isIndexHidden(const QModelIndex&) const {
    // Every row takes up one line height in the arithmetic, so a hidden row would still leave its
    // gap and could not be skipped.
    return false;
}

void TListBox::scrollTo(const QModelIndex& index, ScrollHint hint) {
    if (!index.isValid() || index.model() != model_ || index.parent() != rootIndex())
        return;
    // The scroll range must know of lines added since the last layout.
    executeDelayedItemsLayout();
    const QRect rect = visualRect(index);
    const QRect area = viewport()->rect();
    if (!rect.isValid())
        return;
    if (hint == EnsureVisible) {
        if (area.contains(rect)) {
            viewport()->update(rect);
            return;
        }
        // Only up and down: a line wider than the list is not scrolled to.
        if (rect.top() < area.top())
            hint = PositionAtTop;
        else if (rect.bottom() > area.bottom())
            hint = PositionAtBottom;
        else
            return;
    }
    // The lines that fit in the viewport and end with this one.
    const int row = index.row();
    const int fitting = std::max(1, std::min(row + 1, area.height() / LineHeight()));
    int top = row;
    if (hint == PositionAtBottom)
        top = row - fitting + 1;
    else if (hint == PositionAtCenter)
        top = row - fitting / 2;
    verticalScrollBar()->setValue(top);
}

QModelIndex TListBox::moveCursor(CursorAction action, Qt::KeyboardModifiers) {
    const int rows = Rows();
    if (rows == 0)
        return QModelIndex();
    const QModelIndex current = currentIndex();
    if (!current.isValid())
        return model_->index(0);
    // A page is the lines the viewport shows whole, less the line the move
    // starts from.
    const int page = std::max(0, viewport()->height() / LineHeight() - 1);
    int row = current.row();
    switch (action) {
    case MoveUp:
    case MovePrevious:
        row = std::max(0, row - 1);
        break;
    case MoveDown:
    case MoveNext:
        row = std::min(rows - 1, row + 1);
        break;
    case MovePageUp:
        row = std::max(0, row - page);
        break;
    case MovePageDown:
        row = std::min(rows - 1, row + page);
        break;
    case MoveHome:
        row = 0;
        break;
    case MoveEnd:
        row = rows - 1;
        break;
    case MoveLeft:
    case MoveRight:
        break;
    }
    return model_->index(row);
}

void TListBox::setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command) {
    if (!selectionModel())
        return;
    QItemSelection selection;
    // Only the horizontal offset is added here; LinesIn adds the vertical one itself, and adding
    // it twice would select lines further down.
    const QRect area = rect.normalized().translated(horizontalOffset(), 0);
    if (area.right() >= 0 && area.left() < LineWidth()) {
        const auto [first, last] = LinesIn(area.top(), area.bottom());
        if (first <= last)
            selection.select(model_->index(first), model_->index(last));
    }
    // Called with an empty selection too, so that a command with the Clear flag still clears when
    // the rectangle meets no line.
    selectionModel()->select(selection, command);
}

QRegion TListBox::visualRegionForSelection(const QItemSelection& selection) const {
    QRegion region;
    const int top = TopLine();
    // One more than the last whole line, to take in a line cut off by the lower edge. Ranges are
    // cut to these lines first, so a long selection costs two rectangles, not one per line.
    const int bottom = top + LinesShown();
    for (const QItemSelectionRange& range : selection) {
        if (!range.isValid() || range.parent() != rootIndex() || range.left() > modelColumn() ||
            range.right() < modelColumn())
            continue;
        const int from = std::max(range.top(), top);
        const int to = std::min(range.bottom(), bottom);
        if (from <= to)
            region += visualRect(model_->index(from)).united(visualRect(model_->index(to)));
    }
    return region;
}

// Calls QAbstractItemView past QListView, whose own layout would walk the items.
void TListBox::doItemsLayout() {
    // Nothing to lay out: the scroll range and a repaint are all.
    QAbstractItemView::doItemsLayout();
}

void TListBox::updateGeometries() {
    // Across first: its bar showing or going changes the height below.
    const int rows = Rows();
    QScrollBar* across = horizontalScrollBar();
    if (rows == 0) {
        across->setRange(0, 0);
    } else {
        across->setSingleStep(LineSize().width());
        across->setPageStep(viewport()->width());
        across->setRange(0, std::max(0, LineSize().width() - viewport()->width()));
    }
    QScrollBar* down = verticalScrollBar();
    const int height = LineHeight();
    if (rows == 0 || height == 0 || geometry().isEmpty()) {
        down->setRange(0, 0);
    } else if (int64_t{rows} * height <= viewport()->height()) {
        down->setPageStep(rows);
        down->setRange(0, 0);
    } else {
        const int fitting = viewport()->height() / height;
        down->setSingleStep(1);
        down->setPageStep(fitting);
        down->setRange(0, rows - fitting);
    }
    QAbstractItemView::updateGeometries();
    // The bars and the viewport placed at once, as a list view does: what
    // scrolls next needs the viewport's new height.
    QEvent request(QEvent::LayoutRequest);
    QAbstractScrollArea::event(&request);
}

void TListBox::scrollContentsBy(int, int) {
    // Repaints the whole viewport instead of shifting its pixels; the new offsets are read from
    // the bars while painting.
    viewport()->update();
}

// Every fill ends in a reset: the size is measured again, as the last line
// may have changed, and the new lines are shown from the first.
void TListBox::reset() {
    lineSize_ = QSize();
    QListView::reset();
    verticalScrollBar()->setValue(0);
    horizontalScrollBar()->setValue(0);
}

void TListBox::rowsInserted(const QModelIndex& parent, int start, int end) {
    lineSize_ = QSize();
    QListView::rowsInserted(parent, start, end);
}

void TListBox::dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                           const QList<int>& roles) {
    lineSize_ = QSize();
    QAbstractItemView::dataChanged(topLeft, bottomRight, roles);
    // A new size of the last line changes both scroll ranges, so they are recomputed; the delay
    // lets several changes share one layout.
    scheduleDelayedItemsLayout();
}

void TListBox::changeEvent(QEvent* event) {
    // The delegate's size hint depends on the font and the style. The cache is dropped before the
    // base class reacts, so it cannot work with the old height.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        lineSize_ = QSize();
    QListView::changeEvent(event);
}

bool TListBox::viewportEvent(QEvent* event) {
    switch (event->type()) {
    case QEvent::HoverEnter:
    case QEvent::HoverMove:
        // QAbstractItemView keeps its hovered index to itself, so paintEvent needs this copy. It
        // is set before the base call, which asks for the repaint.
        hover_ = indexAt(static_cast<QHoverEvent*>(event)->position().toPoint());
        break;
    case QEvent::HoverLeave:
    case QEvent::Leave:
        hover_ = QModelIndex();
        break;
    default:
        break;
    }
    return QListView::viewportEvent(event);
}

// The lines the event's area touches, each drawn by the item delegate as
// a list view draws it: selected, current with the focus, under the mouse.
void TListBox::paintEvent(QPaintEvent* event) {
    const auto [first, last] = LinesIn(event->rect().top(), event->rect().bottom());
    if (first > last)
        return;
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    QPainter painter(viewport());
    const QModelIndex current = currentIndex();
    const bool focus = (hasFocus() || viewport()->hasFocus()) && current.isValid();
    const QStyle::State state = option.state;
    const bool enabled = (state & QStyle::State_Enabled) != 0;
    for (int row = first; row <= last; ++row) {
        const QModelIndex index = model_->index(row);
        option.rect = visualRect(index);
        // One option serves all the rows, so each starts again from the saved state; otherwise the
        // selected or focus flag of one line would carry over to the lines below it.
        option.state = state;
        if (selectionModel() && selectionModel()->isSelected(index))
            option.state |= QStyle::State_Selected;
        if (enabled) {
            const bool itemEnabled = (model_->flags(index) & Qt::ItemIsEnabled) != 0;
            option.state.setFlag(QStyle::State_Enabled, itemEnabled);
            option.palette.setCurrentColorGroup(itemEnabled ? QPalette::Normal
                                                            : QPalette::Disabled);
        }
        if (focus && current == index)
            option.state |= QStyle::State_HasFocus;
        option.state.setFlag(QStyle::State_MouseOver, index == hover_);
        itemDelegateForIndex(index)->paint(&painter, option, index);
    }
}

// What a list view tells assistive tools, with a line's number as its
// position among the list's children.
void TListBox::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    if (QAccessible::isActive() && current.isValid() && hasFocus()) {
        QAccessibleEvent event(this, QAccessible::Focus);
        event.setChild(current.row());
        QAccessible::updateAccessibility(&event);
    }
    // QListView's version is passed over, since it would send an accessibility event of its own
    // besides this one.
    QAbstractItemView::currentChanged(current, previous);
}

void TListBox::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) {
    if (QAccessible::isActive()) {
        if (const QModelIndex line = selected.indexes().value(0); line.isValid()) {
            QAccessibleEvent event(this, QAccessible::SelectionAdd);
            event.setChild(line.row());
            QAccessible::updateAccessibility(&event);
        }
        if (const QModelIndex line = deselected.indexes().value(0); line.isValid()) {
            QAccessibleEvent event(this, QAccessible::SelectionRemove);
            event.setChild(line.row());
            QAccessible::updateAccessibility(&event);
        }
    }
    QAbstractItemView::selectionChanged(selected, deselected);
}

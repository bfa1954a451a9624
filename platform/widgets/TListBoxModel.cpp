/*
 * Keeps the lines end to end in one string with the offset where each ends, or only counts the
 * lines a source function supplies on request. The view is told of rows through published_, which
 * may differ from Count() while an update is open and equals it otherwise. Additions and clearing
 * notify the view at once outside an update; inside one, that is left to the outermost
 * EndUpdate(). Text is decoded anew on each request.
 */
#include "TListBoxModel.h"

#include "Exceptions.h"

TListBoxModel::TListBoxModel(QObject* parent) : QAbstractListModel(parent) {}

// One line more: inside an update it waits for the update's end, outside
// one it reaches the view as one inserted row.
template <typename Add> void TListBoxModel::Append(Add add) {
    if (updateDepth_ > 0) {
        add();
        return;
    }
    const int row = Count();
    // Qt requires this announcement before the data changes; published_ grows before
    // endInsertRows(), when the view may ask for the new row.
    beginInsertRows(QModelIndex(), row, row);
    add();
    published_ = Count();
    endInsertRows();
}

void TListBoxModel::AddLine(std::string_view raw) {
    Append([&] {
        bytes_.append(raw);
        ends_.push_back(bytes_.size());
    });
}

void TListBoxModel::SetSource(TLineSource source) {
    // Clearing first leaves both kinds of line count at 0, so Count() stays 0 when the source is
    // switched.
    Clear();
    source_ = std::move(source);
}

void TListBoxModel::AddSourceLine() {
    Append([this] { ++sourceLines_; });
}

void TListBoxModel::Clear() {
    auto empty = [this] {
        bytes_.clear();
        ends_.clear();
        sourceLines_ = 0;
    };
    if (updateDepth_ > 0) {
        empty();
        cleared_ = true;
        return;
    }
    beginResetModel();
    empty();
    published_ = 0;
    endResetModel();
}

std::string_view TListBoxModel::Line(int i) const {
    if (i < 0 || i >= Count())
        throw ERangeError();
    if (source_)
        return source_(i);
    const std::size_t begin = i == 0 ? 0 : ends_[static_cast<std::size_t>(i) - 1];
    return std::string_view(bytes_).substr(begin, ends_[static_cast<std::size_t>(i)] - begin);
}

QString TListBoxModel::LineText(int i) const {
    return Decode(codePage_, Line(i));
}

void TListBoxModel::BeginUpdate() {
    ++updateDepth_;
}

void TListBoxModel::EndUpdate() {
    if (updateDepth_ == 0 || --updateDepth_ > 0)
        return;
    // The counts alone would miss a refill: 5 rows published, Clear(), then 5 others added gives 5
    // == 5, and only cleared_ brings the reset.
    if (!cleared_ && published_ == Count())
        return;
    beginResetModel();
    published_ = Count();
    cleared_ = false;
    endResetModel();
}

void TListBoxModel::SetCodePage(TCodePage codePage) {
    if (codePage_ == codePage)
        return;
    codePage_ = codePage;
    if (published_ > 0)
        emit dataChanged(index(0), index(published_ - 1), {Qt::DisplayRole});
}

int TListBoxModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : published_;
}

QModelIndex TListBoxModel::index(int row, int column, const QModelIndex& parent) const {
    if (row < 0 || row >= published_ || column != 0 || parent.isValid())
        return QModelIndex();
    return createIndex(row, column);
}

QVariant TListBoxModel::data(const QModelIndex& index, int role) const {
    // Inside an update a Clear() may have removed rows the view still shows.
    if (role != Qt::DisplayRole || index.parent().isValid() || index.row() < 0 ||
        index.row() >= Count())
        return QVariant();
    return LineText(index.row());
}

/*
 * Feeds a Qt list view from lines of single-byte text, decoding a line only when its text is asked
 * for. Count() is the number of lines held, published_ the number of rows the view has been told
 * of; they drift apart only inside an update, and the outermost EndUpdate brings them together
 * again with one reset. rowCount and index answer from published_, while Line, data and match
 * check against Count().
 */
#include "TListBoxModel.h"

#include "CaseFolds.h"
#include "Exceptions.h"

#include <string>

TListBoxModel::TListBoxModel(QObject* parent) : QAbstractListModel(parent) {}

// One line more: inside an update it waits for the update's end, outside
// one it reaches the view as one inserted row.
template <typename Add> void TListBoxModel::Append(Add add) {
    if (updateDepth_ > 0) {
        add();
        return;
    }
    // The row number is taken before add() runs: with 3 lines held, row 3 is announced as both
    // first and last.
    const int row = Count();
    beginInsertRows(QModelIndex(), row, row);
    add();
    // Must be set before endInsertRows, because the view may ask for rowCount as soon as that
    // signal arrives.
    published_ = Count();
    endInsertRows();
}

void TListBoxModel::AddLine(std::string_view raw) {
    Append([&] {
        // No separator is stored: "ab", "" and "cde" leave ends_ as 2, 2, 5, so an empty line just
        // repeats the previous end.
        bytes_.append(raw);
        ends_.push_back(bytes_.size());
    });
}

void TListBoxModel::SetSource(TLineSource source) {
    // Count() switches its meaning with source_, so both kinds of line are emptied first and the
    // switch itself changes no count.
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
    // An EndUpdate without a BeginUpdate is ignored, and the depth never drops below zero.
    if (updateDepth_ == 0 || --updateDepth_ > 0)
        return;
    // Equal counts alone don't prove the rows unchanged: five lines cleared and five others added
    // need the reset too, hence cleared_.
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

QModelIndexList TListBoxModel::match(const QModelIndex& start, int role, const QVariant& value,
                                     int hits, Qt::MatchFlags flags) const {
    const TCaseFolds* folds = CaseFolds(codePage_);
    const QString text = value.toString();
    // Anything but a prefix without case, or an empty one (which Qt's rule
    // matches or not by whether the texts are null), is left to Qt.
    if (!folds || role != Qt::DisplayRole || (flags & ~Qt::MatchWrap) != Qt::MatchStartsWith ||
        text.isEmpty() || !start.isValid() || start.model() != this || start.column() != 0)
        return QAbstractListModel::match(start, role, value, hits, flags);

    std::u16string prefix;
    prefix.reserve(static_cast<std::size_t>(text.size()));
    for (const QChar c : text)
        prefix.push_back(c.toCaseFolded().unicode());
    auto begins = [&](int row) {
        // Inside an update a Clear() may have removed rows the view still shows.
        if (row >= Count())
            return false;
        const std::string_view line = Line(row);
        // One byte is one character here, so the byte length can be compared with the prefix
        // length directly.
        if (line.size() < prefix.size())
            return false;
        for (std::size_t k = 0; k < prefix.size(); ++k)
            if ((*folds)[static_cast<unsigned char>(line[k])] != prefix[k])
                return false;
        return true;
    };
    QModelIndexList found;
    auto look = [&](int from, int to) {
        for (int row = from; row < to && (hits == -1 || found.size() < hits); ++row)
            if (begins(row))
                found.append(index(row));
    };
    look(start.row(), rowCount());
    // Starting at row 7 of 10, the search takes 7 to 9, then 0 to 6, so no row is tested twice.
    if (flags & Qt::MatchWrap)
        look(0, start.row());
    return found;
}

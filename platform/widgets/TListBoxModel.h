#pragma once

#include "CodePages.h"

#include <QAbstractListModel>

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// The lines of a TListBox as raw single-byte text, in one byte arena of the
// list's own or read from a source that already holds them; a line becomes
// a QString only when the view asks for it. Building a QString per line up
// front costs more than the whole fill of a long list.
class TListBoxModel : public QAbstractListModel {
    Q_OBJECT

public:
    // Line k of a source; it throws nothing, and gives an empty line for one
    // it no longer has.
    using TLineSource = std::function<std::string_view(int line)>;

    explicit TListBoxModel(QObject* parent = nullptr);

    void AddLine(std::string_view raw);
    // From now on the lines are the source's, the list copies none of them:
    // the list is emptied, and AddSourceLine shows one more line of it.
    void SetSource(TLineSource source);
    void AddSourceLine();
    void Clear();
    int Count() const { return source_ ? sourceLines_ : static_cast<int>(ends_.size()); }
    std::string_view Line(int i) const;
    QString LineText(int i) const;

    // Lines added between the outermost BeginUpdate and EndUpdate reach the
    // view as one reset.
    void BeginUpdate();
    void EndUpdate();

    void SetCodePage(TCodePage codePage);
    TCodePage CodePage() const { return codePage_; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    // The list view asks for the index of every row at each layout; Qt's own
    // goes through two virtual calls per row.
    QModelIndex index(int row, int column = 0,
                      const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    // Qt's keyboard search asks this for the next line that a typed prefix
    // begins, case-insensitively and wrapping; in the list code page it is
    // matched on the stored bytes, where Qt's own decodes every line.
    QModelIndexList match(const QModelIndex& start, int role, const QVariant& value, int hits = 1,
                          Qt::MatchFlags flags = Qt::MatchFlags(Qt::MatchStartsWith |
                                                                Qt::MatchWrap)) const override;

private:
    template <typename Add> void Append(Add add);

    TLineSource source_;
    int sourceLines_ = 0;
    std::string bytes_;
    std::vector<std::size_t> ends_; // end of line k in bytes_
    int published_ = 0;             // the rows the view knows about
    int updateDepth_ = 0;
    bool cleared_ = false; // Clear() ran inside the current update
    TCodePage codePage_ = TCodePage::Central;
};

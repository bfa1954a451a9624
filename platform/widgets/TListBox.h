#pragma once

#include "CodePages.h"
#include "TListBoxModel.h"

#include <QListView>
#include <QPersistentModelIndex>

#include <string_view>
#include <utility>

// A single-selection list of raw single-byte lines, decoded with the list's
// code page (windows-1250 unless set otherwise) only when painted.
//
// Every line has the size of the last one, as in a list view with uniform
// item sizes, so line k lies k line heights from the top: the list places,
// paints and scrolls by arithmetic, where a list view lays out every one of
// its lines each time they change (a tenth of a second for the people of a
// large world). It scrolls by whole lines, and sideways when the last line
// is wider than the list.
class TListBox : public QListView {
    Q_OBJECT

public:
    explicit TListBox(QWidget* parent = nullptr);

    void AddLine(std::string_view raw);
    // Lines read from `source` instead of copied (see TListBoxModel).
    void SetSource(TListBoxModel::TLineSource source);
    void AddSourceLine();
    void Clear();
    int Count() const;
    // Raises ERangeError outside 0 .. Count() - 1.
    std::string_view Line(int i) const;
    QString LineText(int i) const;

    // Nestable; the outermost EndUpdate shows the lines added since with one reset.
    void BeginUpdate();
    void EndUpdate();

    // Holds the list in an update for a scope, also when an error leaves it.
    class Update {
    public:
        explicit Update(TListBox* list) : list_(list) { list_->BeginUpdate(); }
        ~Update() { list_->EndUpdate(); }
        Update(const Update&) = delete;
        Update& operator=(const Update&) = delete;

    private:
        TListBox* list_;
    };

    void SetCodePage(TCodePage codePage);

    // The selected line, or -1.
    int ItemIndex() const;
    // Selects line i; any position outside the lines selects none.
    void SetItemIndex(int i);

    TListBoxModel* Model() const { return model_; }

    QRect visualRect(const QModelIndex& index) const override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
    QModelIndex indexAt(const QPoint& point) const override;
    void doItemsLayout() override;
    void reset() override;

signals:
    // The user moved the selection with the mouse or the keyboard; never
    // raised when the program sets or clears it.
    void Click();

protected:
    int horizontalOffset() const override;
    int verticalOffset() const override;
    bool isIndexHidden(const QModelIndex& index) const override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    void setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command) override;
    QRegion visualRegionForSelection(const QItemSelection& selection) const override;
    void updateGeometries() override;
    void scrollContentsBy(int dx, int dy) override;
    void paintEvent(QPaintEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void rowsInserted(const QModelIndex& parent, int start, int end) override;
    void dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                     const QList<int>& roles = QList<int>()) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void selectionChanged(const QItemSelection& selected,
                          const QItemSelection& deselected) override;

    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    template <typename Base> void UserInput(Base&& base);

    int Rows() const;
    // The size of the last line, which every line has; empty without lines.
    QSize LineSize() const;
    int LineHeight() const { return LineSize().height(); }
    int LineWidth() const;
    // The lines wholly inside the viewport, at least one.
    int LinesShown() const;
    int TopLine() const;
    // The line at a viewport height, or -1.
    int LineAt(int y) const;
    // The first and last line that the viewport heights top to bottom touch;
    // first > last when they touch none.
    std::pair<int, int> LinesIn(int top, int bottom) const;

    TListBoxModel* model_;
    mutable QSize lineSize_; // invalid until measured
    QPersistentModelIndex hover_;
};

#pragma once

#include "CodePages.h"

#include <QListView>

#include <string_view>

class TListBoxModel;

// A single-selection list of raw single-byte lines, decoded with the list's
// code page (windows-1250 unless set otherwise) only when painted.
class TListBox : public QListView {
    Q_OBJECT

public:
    explicit TListBox(QWidget* parent = nullptr);

    void AddLine(std::string_view raw);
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

signals:
    // The user moved the selection with the mouse or the keyboard; never
    // raised when the program sets or clears it.
    void Click();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    template <typename Base> void UserInput(Base&& base);

    TListBoxModel* model_;
};

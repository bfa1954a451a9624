#pragma once

#include <QDialog>

#include <cstdint>
#include <vector>

class QKeyEvent;
class QLineEdit;
class QPushButton;
class TListBox;

// The staff picker: a modal list that hands back one record, or none.
// exec() returns AcceptedResult after "Set" or "Set to None"; the close box
// ends it with 2 and changes nothing. List, selection, search text and what
// is visible carry over from one opening to the next.
class TStaffSelect : public QDialog {
public:
    static constexpr int AcceptedResult = 5;
    static constexpr int ClosedResult = 2;

    explicit TStaffSelect(QWidget* parent = nullptr);

    QWidget* BottomPanel;
    QLineEdit* SearchEdit;
    QPushButton* btLoadAll;
    TListBox* ItemsList;
    QPushButton* btSet;
    QPushButton* btSetNone;

    int32_t SelectedIndex = -1; // the chosen record's position; -1 for none
    QString SelectedName;       // the chosen record's text for the caller's field

    // IndexMap[k] is the person behind line k of ItemsList.
    std::vector<int32_t> IndexMap;

    virtual void AddItem(int32_t RecordIndex);
    virtual void Search();
    void ClearList();

    // Enter runs the search and is swallowed; true when the key was taken.
    bool SEditKeyPress(const QKeyEvent* event);
    void btLoadAllClick();
    void btSetClick();
    void btSetNoneClick();

    // The close box.
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

extern TStaffSelect* StaffSelect;

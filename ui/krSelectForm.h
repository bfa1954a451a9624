#pragma once

#include <QDialog>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class QKeyEvent;
class QLineEdit;
class QPushButton;
class TListBox;

// What the club and the staff picker have in common: a modal list that hands
// back one record, or none. exec() returns AcceptedResult after "Set" or
// "Set to None"; the close box ends it with ClosedResult and changes nothing.
// List, selection, search text and what is visible carry over from one
// opening to the next. Each picker says which table it lists and how.
class TSelectForm : public QDialog {
public:
    static constexpr int AcceptedResult = 5;
    static constexpr int ClosedResult = 2;

    QWidget* BottomPanel;
    QLineEdit* SearchEdit;
    QPushButton* btLoadAll;
    TListBox* ItemsList;
    QPushButton* btSet;
    QPushButton* btSetNone;

    int32_t SelectedIndex = -1; // the chosen record's position; -1 for none
    QString SelectedName;       // the chosen record's text for the caller's field

    // IndexMap[k] is the record behind line k of ItemsList.
    std::vector<int32_t> IndexMap;

    virtual void AddItem(int32_t RecordIndex) = 0;
    virtual void Search() = 0;
    void ClearList();

    // Enter runs the search and is swallowed; true when the key was taken.
    bool SEditKeyPress(const QKeyEvent* event);
    void btLoadAllClick();
    void btSetClick();
    void btSetNoneClick();

    // The close box.
    void reject() override;

protected:
    TSelectForm(QWidget* parent, const char* name, const QString& caption, const QString& listName);

    virtual int32_t RecordCount() const = 0;
    // The text handed back for a chosen record.
    virtual QString ChosenName(int32_t RecordIndex) const = 0;

    // A search: the list refilled by `addMatches` with one notification, then
    // shown, or "None found." with the list left as it was shown or hidden.
    void ListMatches(const std::function<void(const std::string& query)>& addMatches);

    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Fill(const std::function<void()>& add);
};

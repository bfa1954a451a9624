#pragma once

#include <QFrame>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;
class TListBox;

// The common editing frame: the record list with its search box and
// "View All" on the left, the edit panel with the shown record on the right.
// Nothing of a frame shows before a savegame has loaded, so its controls are
// built by BuildControls, in the load; until then they are null.
class TVirtualFrame : public QFrame {
public:
    explicit TVirtualFrame(QWidget* parent = nullptr);

    QWidget* EditPanel = nullptr;
    QLineEdit* SearchEdit = nullptr;
    QWidget* BottomPanel = nullptr;
    QPushButton* btLoadAll = nullptr;
    QLabel* edId = nullptr;
    QLabel* edName = nullptr;
    QPushButton* btUpdate = nullptr;
    TListBox* ItemsList = nullptr;

    // IndexMap[k] is the record position behind line k of ItemsList.
    std::vector<int32_t> IndexMap;

    virtual void AddItem(int32_t RecordIndex);
    virtual void ShowItem(int32_t ListIndex);
    virtual void Search();

    // Builds the common controls, then the frame's own, with their bindings.
    // The main window calls it once for the run (TMainForm::BuildFrames).
    void BuildControls();

    void ClearList();
    void HidePanels();
    void ShowPanels();

    void ItemsListClick();
    virtual void btLoadAllClick();
    virtual void btUpdateClick() {}

    // The position of the record on show, or -1 while the edit panel shows none.
    int32_t ShownRecord() const;
    bool HasLine(int64_t ListIndex) const;

    // Lists the records of a collection one after the other with one model
    // notification; `match` picks which (all when empty).
    void ListRecords(int32_t count, const std::function<bool(int32_t)>& match = {});
    // Ends a search: the no-match message, or the first match shown.
    void EndSearch(const char* noMatch);

    // The search text as the savegame's bytes; empty when it cannot match.
    std::string SearchBytes() const;
    // The search rule: a contiguous, case-sensitive piece; empty matches nothing.
    static bool Matches(std::string_view text, std::string_view query);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

    // The frame's own controls on EditPanel and their bindings, built after
    // the common ones.
    virtual void BuildEditPanel() {}
    // Places the controls that follow the frame's size; runs only once they
    // are built.
    virtual void PlaceControls();
    // Binds a button whose handler copies the frame's edits into its record:
    // it does not run while one of them holds a typed text outside its
    // limits, which is refused as on leaving it.
    void BindRecordCommand(QPushButton* button, std::function<void()> command);

    // First statement of every ShowItem override: a ShowItem that stops at
    // an error leaves the edit panel hidden, so Save cannot write the record
    // with another record's values.
    class ShowGuard {
    public:
        explicit ShowGuard(TVirtualFrame& frame);
        ~ShowGuard();
        ShowGuard(const ShowGuard&) = delete;
        ShowGuard& operator=(const ShowGuard&) = delete;

    private:
        TVirtualFrame& frame_;
        int exceptions_;
    };

private:
    int32_t shown_ = -1;
    bool built_ = false;
};

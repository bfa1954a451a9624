#pragma once

#include <QMainWindow>

#include <cstdint>
#include <functional>

class QAction;
class QLabel;
class QMenu;
class QMenuBar;
class QStatusBar;
class QTabWidget;
class TSpeedButton;
class TVirtualFrame;
class TContinentFrame;
class TOfficialFrame;
class TCityFrame;
class TNationFrame;
class TClubFrame;
class TStaffFrame;
class TClubCompFrame;
class TStadiumFrame;

// The main window: menu, status bar and the eight record pages. It runs the
// load sequence and owns the handlers of every jump and "List" button.
class TMainForm : public QMainWindow {
public:
    TMainForm();

    QMenuBar* krMainMenu;
    QMenu* FileItem;
    QAction* LoadItem;
    QAction* ExitItem;
    QAction* AboutItem;
    QStatusBar* MainStatusBar;
    QTabWidget* MainPageControl;
    QWidget* SheetContinent;
    TContinentFrame* ContinentFrame;
    QWidget* SheetOfficial;
    TOfficialFrame* OfficialFrame;
    QWidget* SheetCity;
    TCityFrame* CityFrame;
    QWidget* SheetNation;
    TNationFrame* NationFrame;
    QWidget* SheetClub;
    TClubFrame* ClubFrame;
    QWidget* SheetStaff;
    TStaffFrame* StaffFrame;
    QWidget* SheetClubComp;
    TClubCompFrame* ClubCompFrame;
    QWidget* SheetStadium;
    TStadiumFrame* StadiumFrame;
    QMenu* ToolsItem;
    QAction* OpenAllNationsforManagementItem;

    void LoadItemClick();
    void ExitItemClick();
    void FormClose();
    void AboutItemClick();

    void CityClick(TSpeedButton* Sender);
    void ContinentClick(TSpeedButton* Sender);
    void StadiumClick(TSpeedButton* Sender);
    void NationClick(TSpeedButton* Sender);
    void ClubClick(TSpeedButton* Sender);
    void ClubCompClick(TSpeedButton* Sender);

    void ContinentFramebtListNationClick();
    void NationFramebtListClubClick();
    void NationFramebtListStaffClick();
    void ClubCompFramebtListClubClick();
    void ClubFramebtListStaffClick();

    void OpenAllNationsforManagementItemClick();

    // Builds the frames' controls and binds their buttons, once for the run;
    // the load's set-up calls it, as nothing of a frame shows before.
    void BuildFrames();

    // The status bar's one text: the last one the program set.
    QString StatusText() const;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QWidget* AddSheet(const char* sheetName, const QString& caption);
    template <typename Frame> Frame* PlaceFrame(QWidget* sheet);
    void SetStatus(const QString& text);
    void Jump(TVirtualFrame* target, QWidget* sheet, int32_t count, const TSpeedButton* button);
    void ListInto(TVirtualFrame* target, QWidget* sheet, int32_t count,
                  const std::function<bool(int32_t)>& match);
    void BindButtons();

    // A permanent widget, so that no menu's status tip can clear it.
    QLabel* statusText_;
    bool framesBuilt_ = false;
};

extern TMainForm* MainForm;

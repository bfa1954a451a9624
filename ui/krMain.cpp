/*
 * Builds the main window, loads a savegame into the record tables and moves the user between the
 * record pages. The constructor makes the menus and frames without their controls; a load then
 * reads the collections, builds the controls and reveals the pages. From there on, jump buttons
 * and "List" buttons clear the target page's list, add records by table position, show the first
 * line and switch to that page. Table positions are the common key: button Tags, ShownRecord and
 * the index fields inside records all hold them.
 */
#include "krMain.h"

#include "Dialogs.h"
#include "Guard.h"
#include "TListBox.h"
#include "TSpeedButton.h"
#include "krAbout.h"
#include "krCityFrame.h"
#include "krClubCompFrame.h"
#include "krClubFrame.h"
#include "krContinentFrame.h"
#include "krNationFrame.h"
#include "krOfficialFrame.h"
#include "krStadiumFrame.h"
#include "krStaffFrame.h"
#include "krStore.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include <initializer_list>
#include <iterator>

TMainForm* MainForm = nullptr;

namespace {

constexpr int ClientWidth = 762;
constexpr int ClientHeight = 484;

const char* const LoadFailed = "Some problem occured. Try again.";
const char* const Compressed = "SaveGame MUST be uncompressed.";
const char* const ConfirmAllNations = "All nation will be avaliable for manage. Continue?";
// Compared with the first four bytes of the chosen file before a collection is loaded.
constexpr uint32_t UncompressedHeaderWord = 3;

} // namespace

TMainForm::TMainForm() {
    setObjectName("MainForm");
    setWindowTitle("Korvane");
    QFont font("Verdana");
    font.setPointSize(8);
    setFont(font);

    krMainMenu = menuBar();
    krMainMenu->setObjectName("krMainMenu");
    FileItem = krMainMenu->addMenu("File");
    FileItem->setObjectName("FileItem");
    LoadItem = FileItem->addAction("Load");
    LoadItem->setObjectName("LoadItem");
    ExitItem = FileItem->addAction("Exit");
    ExitItem->setObjectName("ExitItem");
    ToolsItem = krMainMenu->addMenu("Tools");
    ToolsItem->setObjectName("ToolsItem");
    // Stays disabled until a load has finished, since its command works on the loaded nations.
    ToolsItem->menuAction()->setEnabled(false);
    OpenAllNationsforManagementItem = ToolsItem->addAction("Open All Nations for Management");
    OpenAllNationsforManagementItem->setObjectName("OpenAllNationsforManagementItem");
    AboutItem = krMainMenu->addAction("About");
    AboutItem->setObjectName("AboutItem");

    MainStatusBar = new QStatusBar(this);
    MainStatusBar->setObjectName("MainStatusBar");
    MainStatusBar->setSizeGripEnabled(false);
    setStatusBar(MainStatusBar);
    statusText_ = new QLabel(MainStatusBar);
    statusText_->setObjectName("MainStatusText");
    MainStatusBar->addPermanentWidget(statusText_, 1);

    auto* client = new QWidget(this);
    auto* layout = new QVBoxLayout(client);
    layout->setContentsMargins(0, 0, 0, 0);
    MainPageControl = new QTabWidget(client);
    MainPageControl->setObjectName("MainPageControl");
    layout->addWidget(MainPageControl);
    setCentralWidget(client);

    // The sheets first, with "Staff" selected while they are still empty: a
    // page made current is polished with everything on it.
    SheetContinent = AddSheet("SheetContinent", "Continents");
    SheetOfficial = AddSheet("SheetOfficial", "Officials");
    SheetCity = AddSheet("SheetCity", "Cities");
    SheetNation = AddSheet("SheetNation", "Nations");
    SheetClub = AddSheet("SheetClub", "Clubs");
    SheetStaff = AddSheet("SheetStaff", "Staff");
    SheetClubComp = AddSheet("SheetClubComp", "Club Competitions");
    SheetStadium = AddSheet("SheetStadium", "Stadiums");
    MainPageControl->setCurrentWidget(SheetStaff);
    ContinentFrame = PlaceFrame<TContinentFrame>(SheetContinent);
    OfficialFrame = PlaceFrame<TOfficialFrame>(SheetOfficial);
    CityFrame = PlaceFrame<TCityFrame>(SheetCity);
    NationFrame = PlaceFrame<TNationFrame>(SheetNation);
    ClubFrame = PlaceFrame<TClubFrame>(SheetClub);
    StaffFrame = PlaceFrame<TStaffFrame>(SheetStaff);
    ClubCompFrame = PlaceFrame<TClubCompFrame>(SheetClubComp);
    StadiumFrame = PlaceFrame<TStadiumFrame>(SheetStadium);
    // Hidden until LoadItemClick shows it as its last step, so the frames are not seen without
    // their controls.
    MainPageControl->hide();

    // The client area below the menu bar is fixed; the window cannot be resized.
    setFixedSize(ClientWidth, ClientHeight + krMainMenu->sizeHint().height());
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);

    // Centres on the area that task bars leave free. On an area 1920 wide from x 0 the centre is
    // 959, and half the width of 762 is 381, so the window starts at x 578. Without a screen the
    // position is left to the system.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - QPoint(width() / 2, height() / 2));

    Bind(LoadItem, &QAction::triggered, this, [this] { LoadItemClick(); });
    Bind(ExitItem, &QAction::triggered, this, [this] { ExitItemClick(); });
    Bind(AboutItem, &QAction::triggered, this, [this] { AboutItemClick(); });
    Bind(OpenAllNationsforManagementItem, &QAction::triggered, this,
         [this] { OpenAllNationsforManagementItemClick(); });
}

QWidget* TMainForm::AddSheet(const char* sheetName, const QString& caption) {
    // Made without a parent, because addTab hands the sheet to the tab widget, which then owns it.
    // Tabs stand in the order of the AddSheet calls.
    auto* sheet = new QWidget;
    sheet->setObjectName(sheetName);
    auto* layout = new QVBoxLayout(sheet);
    layout->setContentsMargins(0, 0, 0, 0);
    MainPageControl->addTab(sheet, caption);
    return sheet;
}

// Placed on its sheet, inside the window, before its controls are built: a
// frame built apart and then placed would have all its controls told of the
// window's font, and lay out their texts again.
template <typename Frame> Frame* TMainForm::PlaceFrame(QWidget* sheet) {
    auto* frame = new Frame(sheet);
    sheet->layout()->addWidget(frame);
    return frame;
}

// Nothing of a frame shows before a load has succeeded, so start-up leaves
// their controls out; the first load that reaches its set-up builds them,
// with the buttons' bindings, once for the run.
void TMainForm::BuildFrames() {
    // A second pass would build the controls again and bind the buttons twice, so that one click
    // ran its handler twice.
    if (framesBuilt_)
        return;
    const std::initializer_list<TVirtualFrame*> frames = {ContinentFrame, OfficialFrame, CityFrame,
                                                          NationFrame,    ClubFrame,     StaffFrame,
                                                          ClubCompFrame,  StadiumFrame};
    for (TVirtualFrame* frame : frames)
        frame->BuildControls();
    // Has to follow the loop: the bindings take the button pointers as they are now, and those are
    // null until the controls exist.
    BindButtons();
    framesBuilt_ = true;
}

void TMainForm::BindButtons() {
    // Captures the button by value and passes it on as Sender, so one handler serves several
    // pages: CityClick finds its target in the Tag of whichever of three btCity buttons was
    // clicked.
    auto jump = [this](TSpeedButton* button, void (TMainForm::*handler)(TSpeedButton*)) {
        Bind(button, &TSpeedButton::clicked, this,
             [this, button, handler] { (this->*handler)(button); });
    };
    jump(OfficialFrame->btCity, &TMainForm::CityClick);
    jump(NationFrame->btCity, &TMainForm::CityClick);
    jump(StadiumFrame->btCity, &TMainForm::CityClick);
    jump(NationFrame->btContinent, &TMainForm::ContinentClick);
    jump(ClubCompFrame->btContinent, &TMainForm::ContinentClick);
    jump(NationFrame->btStadium, &TMainForm::StadiumClick);
    jump(ClubFrame->btStadium, &TMainForm::StadiumClick);
    jump(StadiumFrame->btStadium, &TMainForm::StadiumClick);
    jump(OfficialFrame->btNation, &TMainForm::NationClick);
    jump(CityFrame->btNation, &TMainForm::NationClick);
    jump(ClubFrame->btNation, &TMainForm::NationClick);
    jump(StaffFrame->btNation1, &TMainForm::NationClick);
    jump(StaffFrame->btNation2, &TMainForm::NationClick);
    jump(ClubCompFrame->btNation, &TMainForm::NationClick);
    jump(StaffFrame->btClub, &TMainForm::ClubClick);
    jump(ClubFrame->btDivision, &TMainForm::ClubCompClick);
    jump(ClubFrame->btLastDivision, &TMainForm::ClubCompClick);
    jump(ClubFrame->btReserveDivision, &TMainForm::ClubCompClick);

    Bind(ContinentFrame->btListNation, &QPushButton::clicked, this,
         [this] { ContinentFramebtListNationClick(); });
    Bind(NationFrame->btListClub, &QPushButton::clicked, this,
         [this] { NationFramebtListClubClick(); });
    Bind(NationFrame->btListStaff, &QPushButton::clicked, this,
         [this] { NationFramebtListStaffClick(); });
    Bind(ClubCompFrame->btListClub, &QPushButton::clicked, this,
         [this] { ClubCompFramebtListClubClick(); });
    Bind(ClubFrame->btListStaff, &QPushButton::clicked, this,
         [this] { ClubFramebtListStaffClick(); });
}

void TMainForm::SetStatus(const QString& text) {
    statusText_->setText(text);
    // Paints at once. The load runs inside one event handler, so a text that was merely set would
    // wait for the event loop and the progress steps would not be seen.
    statusText_->repaint();
}

QString TMainForm::StatusText() const {
    return statusText_->text();
}

// Each early return comes before Load is disabled, so the user can choose again; cancelling the
// file dialog gives the same message as a missing file or a directory.
void TMainForm::LoadItemClick() {
    Dialogs& dialogs = Dialogs::Current();
    const std::optional<QString> chosen = dialogs.OpenFile();
    if (!chosen) {
        dialogs.ShowMessage(LoadFailed);
        return;
    }
    const QString path = *chosen;
    const QFileInfo info(path);
    if (!info.exists() || info.isDir()) {
        dialogs.ShowMessage(LoadFailed);
        return;
    }
    // Turns the path into the byte encoding that the platform uses for file names.
    OpenSavegame(QFile::encodeName(path).toStdString());
    uint32_t header = 0;
    Savegame().Seek(0);
    Savegame().ReadBuffer(&header, sizeof header);
    if (header != UncompressedHeaderWord) {
        dialogs.ShowMessage(Compressed);
        return;
    }
    // Handles waiting events, such as repainting what the file dialog covered, before the loop
    // below keeps the event loop from running.
    QCoreApplication::processEvents();

    // One status text for each collection, shown before it loads.
    static const char* const loading[] = {
        "Loading Continents...",      "Loading Officials...", "Loading Names...",
        "Loading Cities...",          "Loading Nations...",   "Loading Clubs...",
        "Loading Club Competions...", "Loading Staff...",     "Loading Contracts...",
        "Loading Preferences...",     "Loading Stadiums...",
    };
    // Texts and loaders are paired by position: loading[5] is shown while CollectionLoads[5] runs.
    // This checks the number of entries but not their order, so a loader that moves must take its
    // text along.
    static_assert(std::size(loading) == std::tuple_size_v<decltype(CollectionLoads)>);
    for (std::size_t k = 0; k < CollectionLoads.size(); ++k) {
        SetStatus(loading[k]);
        CollectionLoads[k]();
    }
    SetStatus("Initializing...");
    BuildFrames();
    // The InitControls calls come after both the collection loads and BuildFrames, as the control
    // pointers are null before that.
    OfficialFrame->InitControls();
    NationFrame->InitControls();
    ClubFrame->InitControls();
    StaffFrame->InitControls();
    statusText_->setText("Savegame Loaded."); // shown at the next paint

    const QString title = "Korvane - " + path;
    setWindowTitle(title);
    SetApplicationTitle(title);
    // Allows one successful load per run; another savegame needs a restart.
    LoadItem->setEnabled(false);
    ToolsItem->menuAction()->setEnabled(true);
    MainPageControl->show();
}

void TMainForm::ExitItemClick() {
    close();
}

void TMainForm::closeEvent(QCloseEvent* event) {
    // FormClose runs before the event is accepted, so the savegame is closed while the window
    // still exists.
    Guard([this] { FormClose(); });
    event->accept();
}

void TMainForm::FormClose() {
    CloseSavegame();
}

void TMainForm::AboutItemClick() {
    AboutForm->exec();
}

void TMainForm::Jump(TVirtualFrame* target, QWidget* sheet, int32_t count,
                     const TSpeedButton* button) {
    // A Tag that names no record of the target table is never handed on.
    const int32_t tag = button->Tag;
    // With a count of 40, Tag 39 passes while 40 and -1 return with the page unchanged. An empty
    // table lets nothing through.
    if (tag < 0 || tag >= count)
        return;
    // The Tag has been copied by now, which matters when the target is the page that holds the
    // button, as with btStadium on the stadium page: showing the new record can give the button
    // another Tag.
    target->ClearList();
    target->AddItem(tag);
    target->ShowItem(0);
    MainPageControl->setCurrentWidget(sheet);
}

// In this and the next five handlers the frame, sheet and count must belong to the same table, the
// one whose positions the Tag holds; another table's count would make the range check in Jump
// meaningless.
void TMainForm::CityClick(TSpeedButton* Sender) {
    Jump(CityFrame, SheetCity, cmCities.Count, Sender);
}

void TMainForm::ContinentClick(TSpeedButton* Sender) {
    Jump(ContinentFrame, SheetContinent, cmContinents.Count, Sender);
}

void TMainForm::StadiumClick(TSpeedButton* Sender) {
    Jump(StadiumFrame, SheetStadium, cmStadiums.Count, Sender);
}

void TMainForm::NationClick(TSpeedButton* Sender) {
    Jump(NationFrame, SheetNation, cmNations.Count, Sender);
}

void TMainForm::ClubClick(TSpeedButton* Sender) {
    Jump(ClubFrame, SheetClub, cmClubs.Count, Sender);
}

void TMainForm::ClubCompClick(TSpeedButton* Sender) {
    Jump(ClubCompFrame, SheetClubComp, cmClubComps.Count, Sender);
}

// Like Jump, but for the records that `match` accepts; it is given table positions from the range
// below `count`. The page is switched to even when nothing matches, so the user sees an empty
// list.
void TMainForm::ListInto(TVirtualFrame* target, QWidget* sheet, int32_t count,
                         const std::function<bool(int32_t)>& match) {
    target->ClearList();
    target->ListRecords(count, match);
    target->ShowItem(0);
    MainPageControl->setCurrentWidget(sheet);
}

// The list handlers key on the position of the record on show, which is what
// other records name, whatever its ID field holds.
void TMainForm::ContinentFramebtListNationClick() {
    const int32_t key = ContinentFrame->ShownRecord();
    // A negative key means that no record is on show. Going on would compare it with the nations'
    // ContinentIndex, which can itself be negative, and could list nations that belong to no
    // continent.
    if (key < 0)
        return;
    ListInto(NationFrame, SheetNation, cmNations.Count, [key](int32_t i) {
        return cmNations.Items[static_cast<size_t>(i)].ContinentIndex == key;
    });
}

void TMainForm::NationFramebtListClubClick() {
    const int32_t key = NationFrame->ShownRecord();
    if (key < 0)
        return;
    ListInto(ClubFrame, SheetClub, cmClubs.Count,
             [key](int32_t i) { return cmClubs.Items[static_cast<size_t>(i)].NationIndex == key; });
}

void TMainForm::NationFramebtListStaffClick() {
    const int32_t key = NationFrame->ShownRecord();
    if (key < 0)
        return;
    ListInto(StaffFrame, SheetStaff, cmStaffs.Count, [key](int32_t i) {
        return cmStaffs.Items[static_cast<size_t>(i)].NationIndex == key;
    });
}

void TMainForm::ClubCompFramebtListClubClick() {
    const int32_t key = ClubCompFrame->ShownRecord();
    if (key < 0)
        return;
    // Tests the current division only; a club that has this competition just as its last or
    // reserve division is not listed.
    ListInto(ClubFrame, SheetClub, cmClubs.Count, [key](int32_t i) {
        return cmClubs.Items[static_cast<size_t>(i)].DivisionIndex == key;
    });
}

// Unlike the other list handlers, this one reads the club's own StaffIndexes instead of searching
// the staff table, so the people appear in the order of the club's slots.
void TMainForm::ClubFramebtListStaffClick() {
    const int32_t key = ClubFrame->ShownRecord();
    // Has rules out both a negative key and one past the end, as the key indexes the club table
    // next.
    if (!cmClubs.Has(key))
        return;
    const TcmClubRec& club = cmClubs.Items[static_cast<size_t>(key)];
    StaffFrame->ClearList();
    {
        // The inner braces end this object before ShowItem runs on the finished list.
        const TListBox::Update update(StaffFrame->ItemsList);
        auto visit = [&](int from, int to) {
            // Both bounds are inclusive. Slots that name no staff record are skipped, and a person
            // named in two slots gets two lines.
            for (int k = from; k <= to; ++k)
                if (const int32_t e = club.StaffIndexes[k]; cmStaffs.Has(e))
                    StaffFrame->AddItem(e);
        };
        // The three ranges cover slots 0 to 70 once each, 6 + 15 + 50 = 71, with 56 to 70 listed
        // ahead of 6 to 55.
        visit(0, 5);
        visit(56, 70);
        visit(6, 55);
    }
    StaffFrame->ShowItem(0);
    MainPageControl->setCurrentWidget(SheetStaff);
}

// Raises the staff count of the nations that have a continent; those with a negative
// ContinentIndex are neither planned nor changed. Declining the question leaves everything as it
// is.
void TMainForm::OpenAllNationsforManagementItemClick() {
    if (!Dialogs::Current().Confirm(ConfirmAllNations))
        return;
    // Every nation is checked against the file before any count is raised:
    // a refused run leaves the counts as they were, in memory and in the file.
    TPlannedWrite plan;
    for (int32_t i = 0; i < cmNations.Count; ++i)
        if (cmNations.Items[static_cast<size_t>(i)].ContinentIndex >= 0)
            cmNations.PlanItem(plan, i);
    plan.Check();
    // The continent test must stay the same as in the planning loop, or a nation could be changed
    // in memory without being in the plan. Counts are only raised: one already at
    // ManageableStaffCount or above is kept, so a second run changes no count.
    for (TcmNationRec& nation : cmNations.Items)
        if (nation.ContinentIndex >= 0 && nation.NumberOfStaff < ManageableStaffCount)
            nation.NumberOfStaff = ManageableStaffCount;
    plan.Write();
}

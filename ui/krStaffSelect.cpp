#include "krStaffSelect.h"

#include "CodePages.h"
#include "Dialogs.h"
#include "Guard.h"
#include "TListBox.h"
#include "krControls.h"
#include "krStore.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

#include <string>

TStaffSelect* StaffSelect = nullptr;

namespace {

// The lines reach the list with one notification, also when a line fails.
class ListUpdate {
public:
    explicit ListUpdate(TListBox* list) : list_(list) { list_->BeginUpdate(); }
    ~ListUpdate() { list_->EndUpdate(); }
    ListUpdate(const ListUpdate&) = delete;
    ListUpdate& operator=(const ListUpdate&) = delete;

private:
    TListBox* list_;
};

// The search text in the savegame's code page; empty when it cannot occur there.
std::string SearchBytes(const QString& text) {
    std::string bytes = EncodeCentral(text);
    return DecodeCentral(bytes) == text ? bytes : std::string();
}

const std::string& DisplayName(int32_t person) {
    CheckIndex(person, cmStaffs.DisplayNames.size());
    return cmStaffs.DisplayNames[static_cast<std::size_t>(person)];
}

QPushButton* NewButton(QWidget* parent, const char* name, const QString& text) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    // No default button: Enter presses only the button that has the focus.
    button->setAutoDefault(false);
    return button;
}

} // namespace

TStaffSelect::TStaffSelect(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint) {
    setObjectName("StaffSelect");
    setWindowTitle("Select Staff");
    QFont font("Verdana");
    font.setPointSize(8);
    setFont(font);
    setFixedSize(306, 438);

    BottomPanel = new QWidget(this);
    BottomPanel->setObjectName("BottomPanel");
    BottomPanel->setGeometry(0, 0, 306, 438);
    SearchEdit = new QLineEdit(BottomPanel);
    SearchEdit->setObjectName("SearchEdit");
    SearchEdit->setAccessibleName("Search");
    SearchEdit->setGeometry(6, 380, 144, 24);
    SearchEdit->installEventFilter(this);
    btLoadAll = NewButton(BottomPanel, "btLoadAll", "View All");
    btLoadAll->setGeometry(6, 408, 144, 24);
    ItemsList = new TListBox(BottomPanel);
    ItemsList->setObjectName("ItemsList");
    ItemsList->setAccessibleName("Staff");
    ItemsList->setGeometry(0, 0, 306, 374);
    ItemsList->hide();
    btSet = NewButton(BottomPanel, "btSet", "Set");
    btSet->setGeometry(156, 380, 144, 24);
    btSet->hide();
    btSetNone = NewButton(BottomPanel, "btSetNone", "Set to None");
    btSetNone->setGeometry(156, 408, 144, 24);

    setTabOrder(SearchEdit, btLoadAll);
    setTabOrder(btLoadAll, ItemsList);
    setTabOrder(ItemsList, btSet);
    setTabOrder(btSet, btSetNone);

    Bind(btLoadAll, &QPushButton::clicked, this, &TStaffSelect::btLoadAllClick);
    Bind(btSet, &QPushButton::clicked, this, &TStaffSelect::btSetClick);
    Bind(btSetNone, &QPushButton::clicked, this, &TStaffSelect::btSetNoneClick);
}

void TStaffSelect::AddItem(int32_t RecordIndex) {
    const std::string& name = DisplayName(RecordIndex);
    IndexMap.push_back(RecordIndex);
    ItemsList->AddLine(name);
}

void TStaffSelect::Search() {
    const std::string q = SearchBytes(SearchEdit->text());
    {
        const ListUpdate update(ItemsList);
        ClearList();
        cmStaffs.FindNames(q, [this](int32_t i) { AddItem(i); });
    }
    if (IndexMap.empty()) {
        Dialogs::Current().ShowMessage("None found.");
        return;
    }
    ItemsList->show();
    btSet->show();
}

void TStaffSelect::ClearList() {
    ItemsList->Clear();
    IndexMap.clear();
}

bool TStaffSelect::SEditKeyPress(const QKeyEvent* event) {
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter)
        return false;
    Search();
    return true;
}

void TStaffSelect::btLoadAllClick() {
    ItemsList->hide();
    btSet->hide();
    {
        const ListUpdate update(ItemsList);
        ClearList();
        IndexMap.reserve(static_cast<std::size_t>(cmStaffs.Count));
        for (int32_t i = 0; i < cmStaffs.Count; ++i)
            AddItem(i);
    }
    ItemsList->show();
    btSet->show();
}

void TStaffSelect::btSetClick() {
    const int line = ItemsList->ItemIndex();
    if (line < 0 || static_cast<std::size_t>(line) >= IndexMap.size())
        return;
    const int32_t p = IndexMap[static_cast<std::size_t>(line)];
    const QString name = ListText(DisplayName(p));
    SelectedIndex = p;
    SelectedName = name;
    done(AcceptedResult);
}

void TStaffSelect::btSetNoneClick() {
    SelectedIndex = -1;
    SelectedName = "none";
    done(AcceptedResult);
}

void TStaffSelect::reject() {
    done(ClosedResult);
}

bool TStaffSelect::eventFilter(QObject* watched, QEvent* event) {
    if (watched == SearchEdit && event->type() == QEvent::KeyPress) {
        bool taken = false;
        Guard([&] { taken = SEditKeyPress(static_cast<QKeyEvent*>(event)); });
        if (taken)
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TStaffSelect::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    Guard([this] {
        setResult(0);
        if (const QScreen* where = screen())
            move(where->availableGeometry().center() - rect().center());
    });
}

void TStaffSelect::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    // There is no cancel button: Escape closes nothing.
    if (key == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        return;
    }
    // Enter presses the button that has the focus, and nothing else.
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        if (auto* button = qobject_cast<QPushButton*>(focusWidget()))
            button->click();
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

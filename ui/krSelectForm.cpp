/*
 * Runs a fixed-size picker dialog over a table that the derived class supplies. View All and the
 * search both go through Fill, which renews ItemsList and IndexMap together, and the list and the
 * Set button appear once there are lines to offer. Set translates the current line into a record
 * position through IndexMap and keeps it with its name for the caller, while Set to None keeps -1.
 * Keys typed in the search box pass eventFilter first, so Enter there searches and never reaches
 * the dialog's own key handling.
 */
#include "krSelectForm.h"

#include "Dialogs.h"
#include "Guard.h"
#include "TListBox.h"
#include "krControls.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

namespace {

QPushButton* NewButton(QWidget* parent, const char* name, const QString& text) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    // No default button: Enter presses only the button that has the focus.
    button->setAutoDefault(false);
    return button;
}

} // namespace

TSelectForm::TSelectForm(QWidget* parent, const char* name, const QString& caption,
                         const QString& listName)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint) {
    setObjectName(name);
    setWindowTitle(caption);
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
    ItemsList->setAccessibleName(listName);
    ItemsList->setGeometry(0, 0, 306, 374);
    // The list and the Set button stay hidden until a load or a successful search; Set to None
    // works from the start.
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

    Bind(btLoadAll, &QPushButton::clicked, this, &TSelectForm::btLoadAllClick);
    Bind(btSet, &QPushButton::clicked, this, &TSelectForm::btSetClick);
    Bind(btSetNone, &QPushButton::clicked, this, &TSelectForm::btSetNoneClick);
}

// Both are emptied together, because a line means nothing without its entry in IndexMap.
void TSelectForm::ClearList() {
    ItemsList->Clear();
    IndexMap.clear();
}

void TSelectForm::Fill(const std::function<void()>& add) {
    // The update lives to the end of the function, so it spans the clearing as well as the
    // additions.
    const TListBox::Update update(ItemsList);
    ClearList();
    add();
}

void TSelectForm::ListMatches(const std::function<void(const std::string& query)>& addMatches) {
    const std::string query = SavegameText(SearchEdit->text());
    Fill([&] { addMatches(query); });
    if (IndexMap.empty()) {
        Dialogs::Current().ShowMessage("None found.");
        return;
    }
    ItemsList->show();
    btSet->show();
}

bool TSelectForm::SEditKeyPress(const QKeyEvent* event) {
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter)
        return false;
    Search();
    return true;
}

void TSelectForm::btLoadAllClick() {
    // Hidden first and shown last, so if an AddItem throws, a half-filled list stays out of sight.
    ItemsList->hide();
    btSet->hide();
    Fill([this] {
        const int32_t count = RecordCount();
        // The count must not be negative: the cast would turn -1 into a huge size.
        IndexMap.reserve(static_cast<std::size_t>(count));
        for (int32_t i = 0; i < count; ++i)
            AddItem(i);
    });
    ItemsList->show();
    btSet->show();
}

void TSelectForm::btSetClick() {
    const int line = ItemsList->ItemIndex();
    // Without a usable line the dialog stays open and the former choice stands.
    if (line < 0 || static_cast<std::size_t>(line) >= IndexMap.size())
        return;
    const int32_t p = IndexMap[static_cast<std::size_t>(line)];
    // Fetched before either member changes, so if ChosenName throws, SelectedIndex and
    // SelectedName still belong together.
    const QString name = ChosenName(p);
    SelectedIndex = p;
    SelectedName = name;
    done(AcceptedResult);
}

void TSelectForm::btSetNoneClick() {
    SelectedIndex = -1;
    SelectedName = "none";
    done(AcceptedResult);
}

void TSelectForm::reject() {
    done(ClosedResult);
}

bool TSelectForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == SearchEdit && event->type() == QEvent::KeyPress) {
        // Stays false for keys other than Enter, which then go on to the line edit as usual.
        bool taken = false;
        Guard([&] { taken = SEditKeyPress(static_cast<QKeyEvent*>(event)); });
        if (taken)
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TSelectForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    Guard([this] {
        setResult(0);
        // Centred anew at each showing: in a 1920 by 1040 area at 0,0 the centres are 959,519 and
        // 152,218, so the dialog moves to 807,301.
        if (const QScreen* where = screen())
            move(where->availableGeometry().center() - rect().center());
    });
}

void TSelectForm::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    // There is no cancel button: Escape closes nothing.
    if (key == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        return;
    }
    // Enter presses the button that has the focus, and nothing else.
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        // With the focus on the list the cast gives null, and Enter is accepted without effect.
        if (auto* button = qobject_cast<QPushButton*>(focusWidget()))
            button->click();
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

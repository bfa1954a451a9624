/*
 * Keeps a list of record positions beside a panel that edits one of them. Filling goes through
 * AddItem, which appends to IndexMap, and choosing a line goes through ShowItem, which looks the
 * position up there and stores it in shown_. Both are virtual, so a derived frame adds its own
 * work on the same path. BuildControls has to run before the list, search or panel methods, since
 * they use the control pointers without testing them.
 */
#include "krVirtualFrame.h"

#include "Dialogs.h"
#include "Guard.h"
#include "TListBox.h"
#include "krCommon.h"
#include "krControls.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <exception>

namespace {

QFont BoldFont(const QWidget* w) {
    QFont f = w->font();
    f.setBold(true);
    return f;
}

} // namespace

TVirtualFrame::TVirtualFrame(QWidget* parent) : QFrame(parent) {}

void TVirtualFrame::BuildControls() {
    BottomPanel = new QWidget(this);
    BottomPanel->setObjectName("BottomPanel");
    ItemsList = new TListBox(BottomPanel);
    ItemsList->setObjectName("ItemsList");
    ItemsList->setAccessibleName("Records");
    ItemsList->hide();
    SearchEdit = new QLineEdit(BottomPanel);
    SearchEdit->setObjectName("SearchEdit");
    SearchEdit->setAccessibleName("Search");
    SearchEdit->installEventFilter(this);
    btLoadAll = new QPushButton("View All", BottomPanel);
    btLoadAll->setObjectName("btLoadAll");

    EditPanel = new QWidget(this);
    EditPanel->setObjectName("EditPanel");
    EditPanel->hide();
    edId = new QLabel(EditPanel);
    edId->setObjectName("edId");
    edId->setFont(BoldFont(this));
    edName = new QLabel(EditPanel);
    edName->setObjectName("edName");
    edName->setFont(BoldFont(this));
    edName->setTextFormat(Qt::PlainText);
    btUpdate = new QPushButton("Save", EditPanel);
    btUpdate->setObjectName("btUpdate");

    setTabOrder(SearchEdit, btLoadAll);
    Bind(ItemsList, &TListBox::Click, this, &TVirtualFrame::ItemsListClick);
    Bind(btLoadAll, &QPushButton::clicked, this, [this] { btLoadAllClick(); });
    BindRecordCommand(btUpdate, [this] { btUpdateClick(); });

    BuildEditPanel();
    // Set only after BuildEditPanel returns, so a resize while controls are being made cannot
    // reach PlaceControls and its null pointers.
    built_ = true;
    PlaceControls();
}

// The command copies the panel's edits into the record: never one the user
// may not leave, whatever let the focus out of it.
void TVirtualFrame::BindRecordCommand(QPushButton* button, std::function<void()> command) {
    Bind(button, &QPushButton::clicked, this, [this, command = std::move(command)] {
        if (!CopyRefused(this))
            command();
    });
}

void TVirtualFrame::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    if (built_)
        PlaceControls();
}

// The left quarter holds the list and the right the panel. At a width of 800, left is 200 and ew
// 600: the labels end at 510 and the button spans 516 to 594.
void TVirtualFrame::PlaceControls() {
    const int w = width(), h = height();
    const int left = w / 4;
    BottomPanel->setGeometry(0, 0, left, h);
    ItemsList->setGeometry(0, 0, left, h - 54);
    SearchEdit->setGeometry(2, h - 51, left - 4, 22);
    btLoadAll->setGeometry(2, h - 26, left - 4, 24);
    EditPanel->setGeometry(left, 0, w - left, h);
    const int ew = w - left;
    btUpdate->setGeometry(ew - 84, 4, 78, 25);
    edId->setGeometry(10, 6, ew - 100, 16);
    edName->setGeometry(10, 24, ew - 100, 16);
}

void TVirtualFrame::AddItem(int32_t RecordIndex) {
    IndexMap.push_back(RecordIndex);
}

void TVirtualFrame::ShowItem(int32_t ListIndex) {
    // Checked while still signed, because the cast below would turn -1 into a huge index.
    CheckIndex(ListIndex, IndexMap.size());
    shown_ = IndexMap[static_cast<std::size_t>(ListIndex)];
    ShowPanels();
}

void TVirtualFrame::Search() {
    ClearList();
    HidePanels();
}

void TVirtualFrame::ClearList() {
    HidePanels();
    ItemsList->Clear();
    IndexMap.clear();
}

void TVirtualFrame::HidePanels() {
    shown_ = -1;
    EditPanel->hide();
    ItemsList->hide();
}

void TVirtualFrame::ShowPanels() {
    EditPanel->show();
    ItemsList->show();
}

void TVirtualFrame::ItemsListClick() {
    ShowItem(ItemsList->ItemIndex());
}

void TVirtualFrame::btLoadAllClick() {
    ClearList();
    HidePanels();
}

// isHidden reports only an explicit hide of the panel itself, so a record still counts as shown
// while the whole frame is out of sight.
int32_t TVirtualFrame::ShownRecord() const {
    return EditPanel->isHidden() ? -1 : shown_;
}

bool TVirtualFrame::HasLine(int64_t ListIndex) const {
    return ListIndex >= 0 && static_cast<uint64_t>(ListIndex) < IndexMap.size();
}

void TVirtualFrame::ListRecords(int32_t count, const std::function<bool(int32_t)>& match) {
    const TListBox::Update update(ItemsList);
    if (!match)
        IndexMap.reserve(IndexMap.size() + static_cast<std::size_t>(std::max(count, 0)));
    for (int32_t i = 0; i < count; ++i)
        if (!match || match(i))
            AddItem(i);
}

void TVirtualFrame::EndSearch(const char* noMatch) {
    if (IndexMap.empty())
        Dialogs::Current().ShowMessage(noMatch);
    else
        ShowItem(0);
}

std::string TVirtualFrame::SearchBytes() const {
    return SavegameText(SearchEdit->text());
}

// The empty test is needed because find returns 0 for an empty query, which would match every
// text.
bool TVirtualFrame::Matches(std::string_view text, std::string_view query) {
    return !query.empty() && text.find(query) != std::string_view::npos;
}

bool TVirtualFrame::eventFilter(QObject* watched, QEvent* event) {
    if (watched == SearchEdit && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            Guard([this] { Search(); });
            return true;
        }
    }
    return QFrame::eventFilter(watched, event);
}

TVirtualFrame::ShowGuard::ShowGuard(TVirtualFrame& frame)
    : frame_(frame), exceptions_(std::uncaught_exceptions()) {}

// Compares counts instead of testing for nonzero, so a guard created during another unwinding is
// not misled: entered at 1, a normal exit still sees 1, while a throw sees 2. The list stays
// visible.
TVirtualFrame::ShowGuard::~ShowGuard() {
    if (std::uncaught_exceptions() > exceptions_) {
        frame_.shown_ = -1;
        frame_.EditPanel->hide();
    }
}

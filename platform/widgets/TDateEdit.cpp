/*
 * Converts dates to and from text in the locale's short-date order and links a text box with a
 * drop-down calendar. Validation, formatting and parsing each read CurrentLayout anew, so they
 * agree as long as the default locale stays the same. The text is the only store of the date:
 * ShowCalendar parses it to preset the calendar, and CalendarPicked writes the choice back as
 * text.
 */
#include "TDateEdit.h"

#include "EditButton.h"
#include "Guard.h"
#include "SharedIcon.h"

#include <QCalendarWidget>
#include <QDate>
#include <QFrame>
#include <QKeyEvent>
#include <QLocale>
#include <QPainter>
#include <QPolygon>
#include <QTextCharFormat>
#include <QVBoxLayout>
#include <QValidator>

#include <algorithm>
#include <array>

namespace {

// Field order ('d', 'M', 'y') and separator of the locale's short date.
struct DateLayout {
    // These defaults stand when the locale's format lacks one of the fields; the separator's also
    // stands when the first two fields touch.
    std::array<char16_t, 3> order{u'd', u'M', u'y'};
    QString separator = QStringLiteral(".");
};

DateLayout CurrentLayout() {
    const QString format = QLocale().dateFormat(QLocale::ShortFormat);
    std::array<qsizetype, 3> position{};
    const std::array<char16_t, 3> fields{u'd', u'M', u'y'};
    for (std::size_t k = 0; k < 3; ++k) {
        position[k] = format.indexOf(QChar(fields[k]));
        if (position[k] < 0)
            return DateLayout();
    }
    // Sorts field numbers by where each letter first occurs. "M/d/yy" has d at 2, M at 0 and y at
    // 4, so rank becomes 1, 0, 2 and the order M, d, y.
    std::array<std::size_t, 3> rank{0, 1, 2};
    std::sort(rank.begin(), rank.end(),
              [&](std::size_t a, std::size_t b) { return position[a] < position[b]; });
    DateLayout layout;
    for (std::size_t k = 0; k < 3; ++k)
        layout.order[k] = fields[rank[k]];
    // Skips the whole run of the first field's letter; what lies before the second field is the
    // separator, used for both gaps. "dd.MM.yyyy" gives "." and "d. M. yyyy" gives a dot with a
    // space.
    qsizetype end = position[rank[0]];
    while (end < format.size() && format[end] == QChar(fields[rank[0]]))
        ++end;
    const QString separator = format.mid(end, position[rank[1]] - end);
    if (!separator.isEmpty())
        layout.separator = separator;
    return layout;
}

// Digits and the separator's characters, no longer than a whole date.
class DateValidator : public QValidator {
public:
    using QValidator::QValidator;

    // Half-typed text counts as Acceptable rather than Intermediate, so QLineEdit still emits its
    // editing-finished signals; ParseDate judges completeness later. The limit is eight digits and
    // two separators, ten characters with ".".
    State validate(QString& input, int&) const override {
        const DateLayout layout = CurrentLayout();
        if (input.size() > 8 + 2 * layout.separator.size())
            return Invalid;
        for (const QChar c : input) {
            if (!(c.isDigit() && c.unicode() < 128) && !layout.separator.contains(c))
                return Invalid;
        }
        return Acceptable;
    }
};

QIcon DropDownIcon() {
    QPixmap pixmap(9, 9);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    painter.drawPolygon(QPolygon({QPoint(1, 3), QPoint(8, 3), QPoint(4, 7)}));
    return QIcon(pixmap);
}

} // namespace

TDateEdit::TDateEdit(QWidget* parent) : QLineEdit(parent), button_(new EditButton(this)) {
    setValidator(new DateValidator(this));
    button_->setObjectName(QStringLiteral("Button"));
    button_->setIcon(SharedIcon(DropDownIcon));
    button_->setAccessibleName(QStringLiteral("Calendar"));
    Bind(button_, &QToolButton::clicked, this, &TDateEdit::ShowCalendar);
}

void TDateEdit::BuildCalendar() {
    // The edit owns the popup and the popup owns the calendar, so Qt deletes both with the edit.
    // Qt::Popup closes it on a click outside.
    popup_ = new QFrame(this, Qt::Popup);
    calendar_ = new QCalendarWidget(popup_);
    popup_->setFrameShape(QFrame::Box);
    auto* layout = new QVBoxLayout(popup_);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->addWidget(calendar_);
    calendar_->setObjectName(QStringLiteral("Calendar"));
    calendar_->setDateRange(QDate(MinDateYear, 1, 1), QDate(MaxDateYear, 12, 31));
    calendar_->setGridVisible(false);
    // No day is marked as weekend.
    const QTextCharFormat weekday = calendar_->weekdayTextFormat(Qt::Monday);
    calendar_->setWeekdayTextFormat(Qt::Saturday, weekday);
    calendar_->setWeekdayTextFormat(Qt::Sunday, weekday);

    // activated also covers the Return key. If both signals come for one pick, CalendarPicked
    // merely writes the same date again.
    Bind(calendar_, &QCalendarWidget::clicked, this, &TDateEdit::CalendarPicked);
    Bind(calendar_, &QCalendarWidget::activated, this, &TDateEdit::CalendarPicked);
}

void TDateEdit::SetDate(TDateTime date) {
    setText(FormatDate(date));
}

TDateTime TDateEdit::Date() const {
    return ParseDate(text());
}

QString TDateEdit::FormatDate(TDateTime date) {
    if (date == 0)
        return QString();
    int year = 0;
    int month = 0;
    int day = 0;
    DecodeDate(date, year, month, day);
    const DateLayout layout = CurrentLayout();
    QStringList parts;
    for (const char16_t field : layout.order) {
        // The zero padding matters most for the year, as ParseDate takes only four-digit years; a
        // formatted date therefore reads back under the same layout.
        if (field == u'd')
            parts << QStringLiteral("%1").arg(day, 2, 10, QChar(u'0'));
        else if (field == u'M')
            parts << QStringLiteral("%1").arg(month, 2, 10, QChar(u'0'));
        else
            parts << QStringLiteral("%1").arg(year, 4, 10, QChar(u'0'));
    }
    return parts.join(layout.separator);
}

TDateTime TDateEdit::ParseDate(const QString& text) {
    const DateLayout layout = CurrentLayout();
    // Splits at the whole separator string: with a dot and a space as separator, "1.2.2001" stays
    // one part and reads as 0.
    const QStringList parts = text.trimmed().split(layout.separator);
    if (parts.size() != 3)
        return 0;
    int year = 0;
    int month = 0;
    int day = 0;
    for (std::size_t k = 0; k < 3; ++k) {
        const QString& part = parts[static_cast<qsizetype>(k)];
        const bool isYear = layout.order[k] == u'y';
        // The year needs exactly four digits, so "01" is never taken for a year, while day and
        // month may have one or two.
        if (isYear ? part.size() != 4 : (part.isEmpty() || part.size() > 2))
            return 0;
        bool ok = false;
        const int value = part.toInt(&ok);
        // toInt alone would accept a sign, as in "+5", so each character must be an ASCII digit as
        // well.
        if (!ok || !std::all_of(part.begin(), part.end(),
                                [](QChar c) { return c.isDigit() && c.unicode() < 128; }))
            return 0;
        (isYear ? year : layout.order[k] == u'M' ? month : day) = value;
    }
    TDateTime date = 0;
    // Whether the day exists in that month is left to TryEncodeDate; a failure gives the same 0 as
    // an empty box.
    return TryEncodeDate(year, month, day, date) ? date : 0;
}

void TDateEdit::ShowCalendar() {
    if (!calendar_)
        BuildCalendar();
    int year = 0;
    int month = 0;
    int day = 0;
    const TDateTime date = Date();
    if (date != 0) {
        DecodeDate(date, year, month, day);
        calendar_->setSelectedDate(QDate(year, month, day));
    } else {
        // Empty or unreadable text opens the calendar at today, without changing the text.
        calendar_->setSelectedDate(QDate::currentDate());
    }
    popup_->adjustSize();
    // The popup is a window of its own and is placed in screen coordinates, with its top left
    // corner at the edit's bottom left.
    popup_->move(mapToGlobal(QPoint(0, height())));
    popup_->show();
    calendar_->setFocus(Qt::PopupFocusReason);
}

void TDateEdit::CalendarPicked() {
    // Reading the selection instead of a signal argument lets one handler without parameters serve
    // both signals.
    const QDate picked = calendar_->selectedDate();
    popup_->hide();
    SetDate(EncodeDate(picked.year(), picked.month(), picked.day()));
    setFocus(Qt::PopupFocusReason);
    selectAll();
}

void TDateEdit::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Down && event->modifiers() == Qt::AltModifier) {
        event->accept();
        // This call does not come through Bind, so it needs its own Guard.
        Guard([this] { ShowCalendar(); });
        return;
    }
    QLineEdit::keyPressEvent(event);
}

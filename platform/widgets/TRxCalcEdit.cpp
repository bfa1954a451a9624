#include "TRxCalcEdit.h"

#include "FormatFloat.h"
#include "Guard.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLocale>
#include <QValidator>

#include <algorithm>
#include <cmath>

namespace {

// The text with the thousands separator removed and '.' and ',' turned into
// the decimal separator, unless one of them is the thousands separator.
QString Normalized(const QString& text) {
    const QLocale locale;
    const QString dec = locale.decimalPoint();
    const QString group = locale.groupSeparator();
    QString s = text.trimmed();
    if (dec != group)
        s.remove(group);
    if (dec != u"." && group != u".")
        s.replace(u'.', dec);
    if (dec != u"," && group != u",")
        s.replace(u',', dec);
    return s;
}

struct NumberParts {
    bool valid = false;
    bool negative = false;
    bool hasPoint = false;
    QString intDigits;
    QString fracDigits;
};

// A normalized text as sign, integer digits, decimal separator and fraction digits.
NumberParts Split(const QString& s) {
    NumberParts parts;
    const QString dec = QLocale().decimalPoint();
    qsizetype i = 0;
    if (i < s.size() && s[i] == u'-') {
        parts.negative = true;
        ++i;
    }
    while (i < s.size() && s[i].isDigit() && s[i].unicode() < 128)
        parts.intDigits += s[i++];
    if (s.mid(i).startsWith(dec)) {
        parts.hasPoint = true;
        i += dec.size();
        while (i < s.size() && s[i].isDigit() && s[i].unicode() < 128)
            parts.fracDigits += s[i++];
    }
    parts.valid = i == s.size();
    return parts;
}

bool IsGrouping(const QString& format) {
    const qsizetype point = format.indexOf(u'.');
    return format.left(point < 0 ? format.size() : point).contains(u',');
}

// Refuses every edit the typing filter does not allow.
class NumberValidator : public QValidator {
public:
    explicit NumberValidator(TRxCalcEdit* edit) : QValidator(edit), edit_(edit) {}

    State validate(QString& input, int&) const override {
        return edit_->IsAcceptableEdit(input) ? Acceptable : Invalid;
    }

private:
    TRxCalcEdit* edit_;
};

} // namespace

// Built without a text: the first value the program sets, or the edit's
// first showing, writes it in, so that the hundreds of edits built for
// pages not yet shown lay no text out.
TRxCalcEdit::TRxCalcEdit(QWidget* parent, const TSettings& settings)
    : QLineEdit(parent), minValue_(settings.MinValue), maxValue_(settings.MaxValue),
      decimalPlaces_(std::max(settings.DecimalPlaces, 0)), displayFormat_(settings.DisplayFormat),
      maxLength_(std::max(settings.MaxLength, 0)), zeroEmpty_(settings.ZeroEmpty),
      formatOnEditing_(settings.FormatOnEditing), value_(Clamp(0)) {
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setValidator(new NumberValidator(this));
    Bind(this, &QLineEdit::textChanged, this, [this](const QString& now) { acceptedText_ = now; });
    Bind(this, &QLineEdit::textEdited, this, &TRxCalcEdit::Regroup);
}

TRxCalcEdit::~TRxCalcEdit() = default;

void TRxCalcEdit::SetMinValue(double value) {
    minValue_ = value;
    value_ = Clamp(value_);
    Refresh();
}

void TRxCalcEdit::SetMaxValue(double value) {
    maxValue_ = value;
    value_ = Clamp(value_);
    Refresh();
}

void TRxCalcEdit::SetDecimalPlaces(int places) {
    decimalPlaces_ = places < 0 ? 0 : places;
    Refresh();
}

void TRxCalcEdit::SetDisplayFormat(const QString& format) {
    displayFormat_ = format;
    Refresh();
}

void TRxCalcEdit::SetMaxLength(int length) {
    maxLength_ = length < 0 ? 0 : length;
}

void TRxCalcEdit::SetZeroEmpty(bool on) {
    zeroEmpty_ = on;
    Refresh();
}

void TRxCalcEdit::SetFormatOnEditing(bool on) {
    formatOnEditing_ = on;
}

void TRxCalcEdit::SetValue(double value) {
    value_ = Clamp(value);
    ShowValue();
}

double TRxCalcEdit::Value() const {
    const std::optional<double> value = TextToValue(editing_ ? text() : PlainText(value_));
    return value ? Clamp(*value) : minValue_;
}

std::int64_t TRxCalcEdit::AsInteger() const {
    return static_cast<std::int64_t>(std::trunc(Value()));
}

std::optional<double> TRxCalcEdit::TextToValue(const QString& text) {
    QString s = Normalized(text);
    if (s.isEmpty() || s == u"-")
        return 0.0;
    const NumberParts parts = Split(s);
    if (!parts.valid || (parts.intDigits.isEmpty() && parts.fracDigits.isEmpty()))
        return std::nullopt;
    const QString plain = (parts.negative ? QStringLiteral("-") : QString()) +
                          (parts.intDigits.isEmpty() ? QStringLiteral("0") : parts.intDigits) +
                          u'.' + parts.fracDigits + u'0';
    bool ok = false;
    const double value = QLocale::c().toDouble(plain, &ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

QString TRxCalcEdit::RangeErrorText() const {
    const QString limitFormat = decimalPlaces_ > 0
                                    ? QStringLiteral("0.") + QString(decimalPlaces_, u'0')
                                    : QStringLiteral("0");
    QString text = QStringLiteral("Value must be between %d and %d");
    const qsizetype first = text.indexOf(u"%d");
    text.replace(first, 2, FormatFloat(limitFormat, minValue_));
    const qsizetype second = text.indexOf(u"%d", first + 1);
    text.replace(second, 2, FormatFloat(limitFormat, maxValue_));
    return text;
}

bool TRxCalcEdit::IsAcceptableEdit(const QString& candidate) const {
    // Like the system's edit limit, MaxLength stops growth, never a deletion.
    if (maxLength_ > 0 && candidate.size() > maxLength_ && candidate.size() > acceptedText_.size())
        return false;
    const QString s = Normalized(candidate);
    if (s.isEmpty())
        return true;
    const NumberParts parts = Split(s);
    if (!parts.valid)
        return false;
    if (parts.negative && minValue_ >= 0)
        return false;
    if (parts.hasPoint && (decimalPlaces_ == 0 || parts.fracDigits.size() > decimalPlaces_))
        return false;
    // A lone minus sign is the start of a number; a lone separator is not.
    return !parts.hasPoint || !parts.intDigits.isEmpty() || !parts.fracDigits.isEmpty();
}

double TRxCalcEdit::Clamp(double value) const {
    // A stored float that is no number at all shows as the lowest value allowed.
    if (std::isnan(value))
        return maxValue_ > minValue_ ? minValue_ : 0;
    if (maxValue_ > minValue_) {
        if (value < minValue_)
            return minValue_;
        if (value > maxValue_)
            return maxValue_;
    }
    return value;
}

bool TRxCalcEdit::TextInRange() const {
    const std::optional<double> value = TextToValue(text());
    if (!value)
        return false;
    return !(maxValue_ > minValue_) || (*value >= minValue_ && *value <= maxValue_);
}

QString TRxCalcEdit::PlainText(double value) const {
    if (value == 0 && zeroEmpty_)
        return QString();
    return FormatFloat(decimalPlaces_ > 0 ? QStringLiteral("0.") + QString(decimalPlaces_, u'#')
                                          : QStringLiteral("0"),
                       value);
}

QString TRxCalcEdit::DisplayText() const {
    return displayFormat_.isEmpty() ? PlainText(value_) : FormatFloat(displayFormat_, value_);
}

void TRxCalcEdit::showEvent(QShowEvent* event) {
    if (!written_)
        Guard([this] { ShowValue(); });
    QLineEdit::showEvent(event);
}

void TRxCalcEdit::Refresh() {
    if (written_)
        ShowValue();
}

void TRxCalcEdit::ShowValue() {
    written_ = true;
    const QString shown = editing_ ? PlainText(value_) : DisplayText();
    // Setting the text it already shows, with nothing to select, undo or
    // report, would only move the cursor; laying the text out again for it
    // is most of what building and filling a page of edits costs.
    if (shown != text() || hasSelectedText() || isUndoAvailable() || isRedoAvailable() ||
        isModified())
        setText(shown);
    else if (editing_)
        end(false);
    if (!editing_ && cursorPosition() != 0)
        setCursorPosition(0);
}

bool TRxCalcEdit::RefusesLeaving() const {
    return editing_ && !TextInRange();
}

void TRxCalcEdit::Leave() {
    // Only an accepted text becomes the value; the user is never let out
    // with another (the application's leave check), and where the focus went
    // by other means the text stays as typed, read back clamped.
    if (!editing_ || !TextInRange())
        return;
    value_ = Clamp(*TextToValue(text()));
    editing_ = false;
    ShowValue();
}

void TRxCalcEdit::Regroup() {
    if (!formatOnEditing_ || !IsGrouping(displayFormat_))
        return;
    const QString old = text();
    const QString s = Normalized(old);
    const NumberParts parts = Split(s);
    if (!parts.valid)
        return;
    const QString group = QLocale().groupSeparator();
    QString grouped;
    const qsizetype n = parts.intDigits.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            grouped += group;
        grouped += parts.intDigits[i];
    }
    QString result = (parts.negative ? QStringLiteral("-") : QString()) + grouped;
    if (parts.hasPoint)
        result += QLocale().decimalPoint() + parts.fracDigits;
    if (result == old)
        return;
    // The cursor keeps its distance from the end of the text.
    const int fromEnd = static_cast<int>(old.size()) - cursorPosition();
    setText(result);
    setCursorPosition(static_cast<int>(result.size()) - fromEnd);
}

void TRxCalcEdit::focusInEvent(QFocusEvent* event) {
    Guard([this] {
        if (!editing_) {
            editing_ = true;
            ShowValue();
        }
    });
    QLineEdit::focusInEvent(event);
}

void TRxCalcEdit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    Guard([&] {
        // The focus comes back after a window switch, a menu or a popup:
        // the user has not left the edit.
        const Qt::FocusReason reason = event->reason();
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason ||
            reason == Qt::MenuBarFocusReason)
            return;
        Leave();
    });
}

void TRxCalcEdit::keyPressEvent(QKeyEvent* event) {
    bool handled = false;
    Guard([&] {
        if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
            // The last accepted value comes back.
            if (editing_)
                ShowValue();
            selectAll();
            handled = true;
            return;
        }
        const QString typed = event->text();
        const QString group = QLocale().groupSeparator();
        const QString dec = QLocale().decimalPoint();
        if ((typed == u"." || typed == u",") && typed != group && typed != dec && !isReadOnly()) {
            insert(dec);
            handled = true;
        }
    });
    if (handled)
        event->accept();
    else
        QLineEdit::keyPressEvent(event);
}

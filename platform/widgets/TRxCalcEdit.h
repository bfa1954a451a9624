#pragma once

#include <QLineEdit>

#include <cstdint>
#include <optional>

// The numeric edit. The program's values are clamped silently into
// [MinValue, MaxValue]; a typed value outside it is refused when the user
// leaves the edit (TLeaveCheck, run by TApplication). MinValue == MaxValue
// means no limits.
class TRxCalcEdit : public QLineEdit {
    Q_OBJECT
    Q_PROPERTY(double MinValue READ MinValue WRITE SetMinValue)
    Q_PROPERTY(double MaxValue READ MaxValue WRITE SetMaxValue)
    Q_PROPERTY(int DecimalPlaces READ DecimalPlaces WRITE SetDecimalPlaces)
    Q_PROPERTY(QString DisplayFormat READ DisplayFormat WRITE SetDisplayFormat)
    Q_PROPERTY(int MaxLength READ MaxLength WRITE SetMaxLength)
    Q_PROPERTY(bool ZeroEmpty READ ZeroEmpty WRITE SetZeroEmpty)
    Q_PROPERTY(bool FormatOnEditing READ FormatOnEditing WRITE SetFormatOnEditing)

public:
    // Every setting at once, for an edit built already set up.
    struct TSettings {
        double MinValue = 0;
        double MaxValue = 0;
        int DecimalPlaces = 2;
        QString DisplayFormat = QStringLiteral(",0.##");
        int MaxLength = 0;
        bool ZeroEmpty = true;
        bool FormatOnEditing = true;
    };

    explicit TRxCalcEdit(QWidget* parent = nullptr) : TRxCalcEdit(parent, TSettings()) {}
    TRxCalcEdit(QWidget* parent, const TSettings& settings);
    ~TRxCalcEdit() override;

    double MinValue() const { return minValue_; }
    void SetMinValue(double value);
    double MaxValue() const { return maxValue_; }
    void SetMaxValue(double value);
    int DecimalPlaces() const { return decimalPlaces_; }
    void SetDecimalPlaces(int places);
    QString DisplayFormat() const { return displayFormat_; }
    void SetDisplayFormat(const QString& format);
    // Characters the box takes from the user; 0 for no limit.
    int MaxLength() const { return maxLength_; }
    void SetMaxLength(int length);
    bool ZeroEmpty() const { return zeroEmpty_; }
    void SetZeroEmpty(bool on);
    // Regroup thousands while typing (when DisplayFormat groups them).
    bool FormatOnEditing() const { return formatOnEditing_; }
    void SetFormatOnEditing(bool on);

    void SetValue(double value);
    // The current text read back and clamped; a text that is no number reads as MinValue.
    double Value() const;
    // Value() with the fraction dropped toward zero.
    std::int64_t AsInteger() const;

    // The number in `text` as the edit reads it (empty is 0, the locale's
    // thousands separator ignored, '.' and ',' taken as the decimal separator
    // unless one is the thousands separator), or nullopt.
    static std::optional<double> TextToValue(const QString& text);
    // "Value must be between %d and %d" with both limits written in.
    QString RangeErrorText() const;
    // Whether the typing filter lets the user's edit turn the text into `candidate`.
    bool IsAcceptableEdit(const QString& candidate) const;
    // Entered and holding a text outside the limits: the user may not leave.
    bool RefusesLeaving() const;

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    double Clamp(double value) const;
    bool TextInRange() const;
    QString PlainText(double value) const;
    QString DisplayText() const;
    void ShowValue();
    // ShowValue once a text has been written: settings alone write none.
    void Refresh();
    void Leave();
    void Regroup();

    double minValue_;
    double maxValue_;
    int decimalPlaces_;
    QString displayFormat_;
    int maxLength_;
    bool zeroEmpty_;
    bool formatOnEditing_;
    double value_ = 0;
    QString acceptedText_; // the text before the edit being validated
    bool editing_ = false; // entered and not yet left with an accepted value
    bool written_ = false; // a text has been written in since the edit was built
};

#pragma once

#include "DateUtils.h"

#include <QLineEdit>

class EditButton;
class QCalendarWidget;
class QFrame;

// The date edit: dd, MM and yyyy in the locale's short-date order with its
// date separator, and a drop-down calendar. The null date (day 0) is an
// empty box; leaving the edit checks nothing.
class TDateEdit : public QLineEdit {
    Q_OBJECT

public:
    explicit TDateEdit(QWidget* parent = nullptr);

    void SetDate(TDateTime date);
    // The text's date; an empty text or one that is no complete, valid date reads as 0.
    TDateTime Date() const;

    static QString FormatDate(TDateTime date);
    static TDateTime ParseDate(const QString& text);

    EditButton* Button() const { return button_; }
    // The drop-down calendar; none until it is first shown.
    QCalendarWidget* Calendar() const { return calendar_; }
    void ShowCalendar();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void BuildCalendar();
    void CalendarPicked();

    EditButton* button_;
    // Built on first use: a calendar costs more to make than the rest of
    // the edit, and a page holds several date edits that most users never
    // drop down.
    QFrame* popup_ = nullptr;
    QCalendarWidget* calendar_ = nullptr;
};

#pragma once

#include <QToolButton>

class QLineEdit;

// The button that sits inside the right edge of a picker or date edit. It
// takes no focus, so pressing it leaves the focus where it was.
class EditButton : public QToolButton {
    Q_OBJECT

public:
    explicit EditButton(QLineEdit* edit);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Place();

    QLineEdit* edit_;
};

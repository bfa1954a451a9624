/*
 * Keeps a button inside the right edge of a line edit by watching the edit's resize events and
 * placing itself again.
 */
#include "EditButton.h"

#include "Guard.h"

#include <QEvent>
#include <QLineEdit>

EditButton::EditButton(QLineEdit* edit) : QToolButton(edit), edit_(edit) {
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::ArrowCursor);
    edit->installEventFilter(this);
    Place();
}

bool EditButton::eventFilter(QObject* watched, QEvent* event) {
    if (watched == edit_ && event->type() == QEvent::Resize)
        Guard([this] { Place(); });
    return QToolButton::eventFilter(watched, event);
}

void EditButton::Place() {
    const int frame = 2;
    const int side = qMax(0, edit_->height() - 2 * frame);
    // An edit 18 high gives side 14 and width 16; from height 22 the width stays at 20.
    const int width = qMin(side + 2, 20);
    setGeometry(edit_->width() - frame - width, frame, width, side);
    edit_->setTextMargins(0, 0, width, 0);
}

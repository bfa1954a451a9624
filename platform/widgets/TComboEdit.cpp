/*
 * Routes the button's click and Alt+Down into the one ButtonClick signal, each inside a guard so
 * that a throwing slot cannot unwind into Qt.
 */
#include "TComboEdit.h"

#include "EditButton.h"
#include "Guard.h"

#include <QKeyEvent>

TComboEdit::TComboEdit(QWidget* parent) : QLineEdit(parent), button_(new EditButton(this)) {
    setReadOnly(true);
    setAcceptDrops(false);
    button_->setObjectName(QStringLiteral("Button"));
    button_->setText(QStringLiteral("..."));
    button_->setAccessibleName(QStringLiteral("..."));
    Bind(button_, &QToolButton::clicked, this, [this] { emit ButtonClick(); });
}

void TComboEdit::keyPressEvent(QKeyEvent* event) {
    // Alt+Down opens the picker, as the keyboard way to press the button.
    if (event->key() == Qt::Key_Down && event->modifiers() == Qt::AltModifier) {
        // Accepting and returning keeps the key from the base class and from parent widgets.
        event->accept();
        Guard([this] { emit ButtonClick(); });
        return;
    }
    QLineEdit::keyPressEvent(event);
}

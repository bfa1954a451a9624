#include "TLeaveCheck.h"

#include "Dialogs.h"
#include "Exceptions.h"
#include "Guard.h"
#include "TRxCalcEdit.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QWindow>

#include <optional>

namespace {

// Keys that take the focus or the page away from the edit.
bool LeavingKey(const QKeyEvent* key) {
    switch (key->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return true;
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        return key->modifiers() & Qt::ControlModifier; // the page control's other pages
    default:
        return false;
    }
}

bool IsAlt(const QKeyEvent* key) {
    return key->key() == Qt::Key_Alt || key->key() == Qt::Key_Meta;
}

// Where a pointer event aimed at a top-level window lands, in its coordinates.
std::optional<QPoint> WindowPosition(const QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonRelease:
    case QEvent::Wheel:
        return static_cast<const QSinglePointEvent*>(event)->position().toPoint();
    case QEvent::ContextMenu:
        return static_cast<const QContextMenuEvent*>(event)->pos();
    default:
        return std::nullopt;
    }
}

// The focused numeric edit while it may not be left, else nullptr.
TRxCalcEdit* RefusingEdit() {
    auto* edit = qobject_cast<TRxCalcEdit*>(QApplication::focusWidget());
    return edit && edit->RefusesLeaving() ? edit : nullptr;
}

TLeaveCheck* current = nullptr;

} // namespace

TLeaveCheck::TLeaveCheck(QObject* parent) : QObject(parent) {
    current = this;
}

TLeaveCheck::~TLeaveCheck() {
    if (current == this)
        current = nullptr;
}

TLeaveCheck* TLeaveCheck::Current() {
    return current;
}

bool TLeaveCheck::RefusesHandler(const QObject* sender) {
    // Commands only: the widgets' own bookkeeping must always run.
    const auto* button = qobject_cast<const QAbstractButton*>(sender);
    if (!button && !qobject_cast<const QAction*>(sender))
        return false;
    TRxCalcEdit* edit = RefusingEdit();
    if (!edit || (button && edit->isAncestorOf(button)))
        return false;
    Refuse(edit);
    return true;
}

bool TLeaveCheck::Refuses(QObject* receiver, QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonRelease:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::ShortcutOverride:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        break;
    default:
        return false;
    }
    bool refused = false;
    Guard([&] { refused = RefusesInput(receiver, event); });
    return refused;
}

bool TLeaveCheck::RefusesInput(QObject* receiver, QEvent* event) {
    const QEvent::Type type = event->type();
    // A platform event reaches the window first, then the widget under the
    // pointer; a synthetic one may go straight to a widget. The first that
    // decides wins, so a refused press has no release anywhere.
    if (type == QEvent::MouseButtonRelease && swallowRelease_) {
        if (static_cast<QMouseEvent*>(event)->buttons() == Qt::NoButton)
            swallowRelease_ = false;
        return true;
    }
    TRxCalcEdit* edit = RefusingEdit();
    if (!edit) {
        if (type == QEvent::MouseButtonPress)
            swallowRelease_ = false;
        return false;
    }
    QWidget* top = edit->window();
    bool inEdit = false;
    if (receiver->isWidgetType()) {
        auto* target = static_cast<QWidget*>(receiver);
        // Other windows (the message box itself) are not the edit's to refuse.
        if (target->window() != top)
            return false;
        inEdit = target == edit || edit->isAncestorOf(target);
    } else if (receiver == top->windowHandle()) {
        const std::optional<QPoint> at = WindowPosition(event);
        if (!at)
            return false; // keys are decided at the focus widget
        inEdit = edit->isVisible() && edit->rect().contains(edit->mapFrom(top, *at));
    } else {
        return false;
    }

    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        if (inEdit)
            return false;
        swallowRelease_ = true;
        Refuse(edit);
        return true;
    case QEvent::MouseButtonRelease:
        return false;
    case QEvent::Wheel:
    case QEvent::ContextMenu:
        if (inEdit)
            return false;
        Refuse(edit);
        return true;
    default: {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Alt alone would give the menu bar the keyboard; Alt+Tab to another
        // program is no attempt to leave the edit, so it shows no message.
        if (IsAlt(key))
            return true;
        if (!LeavingKey(key))
            return false;
        if (type == QEvent::KeyPress)
            Refuse(edit);
        return true;
    }
    }
}

void TLeaveCheck::Refuse(TRxCalcEdit* edit) {
    edit->selectAll();
    if (refused_)
        return; // its message is waiting or up: one message per refusal
    refused_ = edit;
    // Shown once the refused event is done with, never from inside it.
    QMetaObject::invokeMethod(
        this, [this] { Guard([this] { ShowRangeError(); }); }, Qt::QueuedConnection);
}

void TLeaveCheck::ShowRangeError() {
    const QPointer<TRxCalcEdit> edit = refused_;
    struct Release {
        QPointer<TRxCalcEdit>& refused;
        ~Release() { refused = nullptr; }
    } release{refused_};
    if (!edit || !edit->RefusesLeaving())
        return;
    ShowException(Exception(edit->RangeErrorText().toStdString()));
    if (!edit)
        return;
    // A modal box gives the window back without its focus on some platforms.
    if (QWidget* top = edit->window())
        top->activateWindow();
    edit->setFocus(Qt::OtherFocusReason);
    edit->selectAll();
}

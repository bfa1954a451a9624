#include "TLeaveCheck.h"

#include "Dialogs.h"
#include "Exceptions.h"
#include "Guard.h"
#include "TRxCalcEdit.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMenuBar>
#include <QMouseEvent>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QWheelEvent>
#include <QWindow>

#include <optional>

namespace {

// Keys that take the focus or the page away from the edit. Alt+Tab goes to
// another program, and Qt moves no focus on it.
bool LeavingKey(const QKeyEvent* key) {
    const Qt::KeyboardModifiers modifiers = key->modifiers();
    switch (key->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return !(modifiers & Qt::AltModifier) || (modifiers & Qt::ControlModifier);
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        return modifiers & Qt::ControlModifier; // the page control's other pages
    default:
        return false;
    }
}

// Where a pointer event lands, in its receiver's coordinates.
std::optional<QPoint> PointerPosition(const QEvent* event) {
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

// The widget that Qt gives the focus to for a press (or, with WheelFocus,
// the wheel) at `at` in `target`: the first enabled widget from there up to
// the window whose policy, and its focus proxy's, takes such focus.
QWidget* FocusTaker(QWidget* target, QPoint at, Qt::FocusPolicy policy) {
    for (QWidget* w = target; w; w = w->parentWidget()) {
        QWidget* proxy = w;
        while (proxy->focusProxy())
            proxy = proxy->focusProxy();
        if (w->isEnabled() && w->rect().contains(at) && (w->focusPolicy() & policy) == policy &&
            (proxy->focusPolicy() & policy) == policy)
            return proxy;
        if (w->isWindow())
            break;
        at += w->pos();
    }
    return nullptr;
}

// Whether a press, the wheel or a context menu at `at` in `target` would
// leave the edit: move the focus, change a page or a value, or run a button
// or a list. A label, an empty panel, the status bar, a menu, and the wheel
// over a list or a scroll bar do none of these.
bool WouldLeave(const QEvent* event, QWidget* target, QPoint at, const TRxCalcEdit* edit) {
    const bool wheel = event->type() == QEvent::Wheel;
    if (QWidget* taker = FocusTaker(target, at, wheel ? Qt::WheelFocus : Qt::ClickFocus))
        return taker != edit;
    if (event->type() == QEvent::ContextMenu)
        return false; // only what takes the focus has a menu of its own here
    const bool left = !wheel && static_cast<const QMouseEvent*>(event)->button() == Qt::LeftButton;
    // Up the chain that Qt hands an unaccepted event on along.
    for (QWidget* w = target; w; w = w->parentWidget()) {
        if (w->isEnabled()) {
            if (qobject_cast<QMenuBar*>(w) || qobject_cast<QAbstractSlider*>(w))
                return false;
            if (qobject_cast<QComboBox*>(w))
                return true;
            if (auto* tabs = qobject_cast<QTabBar*>(w)) {
                if (wheel)
                    return true;
                const int tab = tabs->tabAt(at);
                return left && tab >= 0 && tab != tabs->currentIndex();
            }
            if (wheel && qobject_cast<QAbstractScrollArea*>(w))
                return false; // it scrolls
            if (left && (qobject_cast<QAbstractButton*>(w) || qobject_cast<QAbstractItemView*>(w)))
                return true;
        }
        if (w->isWindow())
            break;
        at += w->pos();
    }
    return false;
}

// The widget that has the focus of the window `receiver` belongs to: the
// window's own, since the application has none while another program is
// active, and has the box's button while a box is up or closing.
QObject* WindowFocus(const QObject* receiver) {
    if (receiver->isWidgetType())
        return static_cast<const QWidget*>(receiver)->window()->focusWidget();
    if (receiver->isWindowType())
        return static_cast<const QWindow*>(receiver)->focusObject();
    return nullptr;
}

// The first numeric edit under `scope` that may not be left.
TRxCalcEdit* RefusingEditUnder(const QObject* scope) {
    for (TRxCalcEdit* edit : scope->findChildren<TRxCalcEdit*>())
        if (edit->RefusesLeaving())
            return edit;
    return nullptr;
}

// Brings every page that holds `widget` to the front, so that it can take
// the focus.
void Reveal(QWidget* widget) {
    for (QWidget* w = widget; w && !w->isWindow(); w = w->parentWidget())
        if (auto* stack = qobject_cast<QStackedWidget*>(w->parentWidget()))
            if (auto* pages = qobject_cast<QTabWidget*>(stack->parentWidget()))
                pages->setCurrentWidget(w);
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

TRxCalcEdit* TLeaveCheck::RefusingEdit(const QObject* receiver) const {
    QObject* focus = WindowFocus(receiver);
    // While the menu bar has the keyboard (Alt), the window is still the
    // edit's: the menu bar gives the focus back to it.
    if (qobject_cast<QMenuBar*>(focus) && menuBarHeld_ &&
        menuBarHeld_->window() == static_cast<QWidget*>(focus)->window())
        focus = menuBarHeld_;
    auto* edit = qobject_cast<TRxCalcEdit*>(focus);
    return edit && edit->RefusesLeaving() ? edit : nullptr;
}

bool TLeaveCheck::RefusesHandler(const QObject* sender) {
    // Buttons only: the widgets' own bookkeeping must always run, and no
    // menu command copies an edit into a record.
    const auto* button = qobject_cast<const QAbstractButton*>(sender);
    if (!button)
        return false;
    TRxCalcEdit* edit = RefusingEdit(button);
    if (!edit || edit->isAncestorOf(button))
        return false;
    Refuse(edit);
    return true;
}

bool TLeaveCheck::RefusesCopying(const QWidget* scope) {
    TRxCalcEdit* edit = RefusingEditUnder(scope);
    if (!edit)
        return false;
    Refuse(edit);
    return true;
}

bool TLeaveCheck::Refuses(QObject* receiver, QEvent* event) {
    switch (event->type()) {
    case QEvent::FocusOut:
        // (A style that watches the widget is told of it too.)
        if (receiver->isWidgetType() &&
            static_cast<QFocusEvent*>(event)->reason() == Qt::MenuBarFocusReason)
            menuBarHeld_ = qobject_cast<TRxCalcEdit*>(receiver);
        return false;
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
    TRxCalcEdit* edit = RefusingEdit(receiver);
    if (!edit) {
        if (type == QEvent::MouseButtonPress)
            swallowRelease_ = false;
        return false;
    }
    QWidget* top = edit->window();
    const std::optional<QPoint> at = PointerPosition(event);
    QWidget* target = nullptr;
    QPoint local;
    if (receiver->isWidgetType()) {
        target = static_cast<QWidget*>(receiver);
        if (at)
            local = *at;
    } else if (receiver == top->windowHandle()) {
        // Keys, and the menu key's context menu, go on to the focus widget
        // and are decided there.
        if (!at || type == QEvent::ContextMenu)
            return false;
        target = top->childAt(*at);
        if (!target)
            target = top;
        local = target->mapFrom(top, *at);
    } else {
        return false;
    }

    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        swallowRelease_ = WouldLeave(event, target, local, edit);
        if (swallowRelease_)
            Refuse(edit);
        return swallowRelease_;
    case QEvent::MouseButtonRelease:
        return false;
    case QEvent::Wheel:
    case QEvent::ContextMenu:
        if (!WouldLeave(event, target, local, edit))
            return false;
        Refuse(edit);
        return true;
    default: {
        const auto* key = static_cast<QKeyEvent*>(event);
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
    Reveal(edit);
    edit->setFocus(Qt::OtherFocusReason);
    edit->selectAll();
}

#pragma once

#include <QObject>

#include <cstddef>
#include <functional>
#include <tuple>
#include <type_traits>
#include <utility>

class QWidget;

// Runs one handler of the program. An error it throws is shown in the
// default error box and goes no further: Qt's own frames are built without
// exception support, so nothing may unwind through them.
void Guard(const std::function<void()>& handler) noexcept;

namespace GuardDetail {

template <std::size_t N, typename F, typename Tuple> void InvokePrefix(F&& f, Tuple& args) {
    [&]<std::size_t... I>(std::index_sequence<I...>) {
        std::invoke(std::forward<F>(f), std::get<I>(args)...);
    }
    (std::make_index_sequence<N>{});
}

// Calls f with all the arguments when it takes them, else with none. A
// function template of its own, so that clang checks only the call it makes.
template <typename F, typename... Args> void InvokeAllOrNone(F& f, Args&... args) {
    if constexpr (std::is_invocable_v<F&, Args&...>)
        f(args...);
    else
        f();
}

} // namespace GuardDetail

// Whether the numeric edit that holds the focus of `sender`'s window refuses
// to be left for a handler of its signal (it then says why itself).
bool LeaveRefused(const QObject* sender);

// Whether a command that copies the numeric edits under `scope` into a record
// must not run: one of them holds a typed text outside its limits (it then
// says why itself, as on leaving it).
bool CopyRefused(const QWidget* scope);

// Connects a signal to a member handler of `context`, run inside Guard,
// unless the focused numeric edit may not be left.
// The handler may take the first few of the signal's arguments, or none.
template <typename Sender, typename Signal, typename Context, typename R, typename HandlerClass,
          typename... HandlerArgs>
QMetaObject::Connection Bind(Sender* sender, Signal signal, Context* context,
                             R (HandlerClass::*handler)(HandlerArgs...)) {
    static_assert(std::is_base_of_v<HandlerClass, Context>);
    return QObject::connect(sender, signal, context, [sender, context, handler](auto&&... args) {
        if (LeaveRefused(sender))
            return;
        auto tuple = std::forward_as_tuple(args...);
        Guard([&] {
            GuardDetail::InvokePrefix<sizeof...(HandlerArgs)>(
                [&](auto&&... used) { (context->*handler)(used...); }, tuple);
        });
    });
}

// The same for a lambda or other callable, given all the signal's arguments or none.
template <typename Sender, typename Signal, typename Functor>
requires(!std::is_member_function_pointer_v<Functor>) QMetaObject::Connection
    Bind(Sender* sender, Signal signal, QObject* context, Functor functor) {
    return QObject::connect(sender, signal, context, [sender, functor](auto&&... args) mutable {
        if (LeaveRefused(sender))
            return;
        Guard([&] { GuardDetail::InvokeAllOrNone(functor, args...); });
    });
}

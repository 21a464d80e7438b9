#pragma once

#include <QObject>
#include <QPointer>

#include <functional>
#include <type_traits>

/// Hears that a call has failed: any function, which may take the reason as a QString.
class ZDrovFailureHandler
{
public:
    ZDrovFailureHandler() = default;
    template <typename Function>
    ZDrovFailureHandler(Function function)
    {
        if constexpr (std::is_invocable_v<Function, QString>)
            m_function = std::move(function);
        else
            m_function = [function](const QString &) { function(); };
    }

    void operator()(const QString &reason) const
    {
        if (m_function)
            m_function(reason);
    }

private:
    std::function<void(const QString &)> m_function;
};

/// What all replies have in common: who asked, and what happens when the call fails.
class ZDrovReplyBase
{
public:
    /// False once the receiver has been destroyed.
    bool isWanted() const { return !m_hasReceiver || m_receiver; }
    /// Logs \a reason under the caller's name and runs the failure handler.
    void fail(const char *reason) const;

    /// The caller of a call whose failure nobody hears of: it is not logged, and the failure handler still runs.
    static constexpr const char *Unreported = nullptr;

protected:
    ZDrovReplyBase(const QObject *receiver, ZDrovFailureHandler onFailure, const char *caller);

private:
    QPointer<const QObject> m_receiver;
    bool m_hasReceiver;
    ZDrovFailureHandler m_onFailure;
    const char *m_caller;
    // Taken when the call is made: a receiver that has gone by the time the call fails still names it.
    const char *m_receiverClass;
};

/// The last argument of a call into a document process: `{receiver, onReply}` or `{receiver, onReply, onFailure}`.
///
/// onFailure runs instead of onReply when the call could not be written or its reply could not be read. Neither runs
/// after the receiver, which may be null, has been destroyed, nor for a call that is never answered.
///
/// A failure is logged under the caller, the function that makes the call, behind the receiver's class. A caller that
/// names its class already ("ZDrovArdoPage::printFiles"), or that a null receiver leaves alone, is the tag as given:
/// so a page, whose class is that of its application, logs under the name that its own code has.
template <typename... Result>
class ZDrovReply : public ZDrovReplyBase
{
public:
    using Handler = std::function<void(const Result &...)>;

    ZDrovReply(const QObject *receiver = nullptr, Handler onReply = {}, ZDrovFailureHandler onFailure = {},
               const char *caller = __builtin_FUNCTION())
        : ZDrovReplyBase(receiver, std::move(onFailure), caller)
        , m_onReply(std::move(onReply))
    {
    }

    void deliver(const Result &...result) const
    {
        if (m_onReply && isWanted())
            m_onReply(result...);
    }

private:
    Handler m_onReply;
};

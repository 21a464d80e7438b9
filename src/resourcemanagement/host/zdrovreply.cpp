#include "zdrovreply.h"

#include "dozovov/core/zxloggerlite.h"

#include <cstring>

ZDrovReplyBase::ZDrovReplyBase(const QObject *receiver, ZDrovFailureHandler onFailure, const char *caller)
    : m_receiver(receiver)
    , m_hasReceiver(receiver != nullptr)
    , m_onFailure(std::move(onFailure))
    , m_caller(caller)
    , m_receiverClass(receiver && caller && !std::strstr(caller, "::") ? receiver->metaObject()->className() : nullptr)
{
}

void ZDrovReplyBase::fail(const char *reason) const
{
    if (m_caller) {
        QString tag = QString::fromLatin1(m_caller);
        if (m_receiverClass)
            tag.prepend(QString::fromLatin1(m_receiverClass) + QLatin1String("::"));
        ZxLoggerLite::writeError(tag, QString::fromUtf8(reason));
    }

    if (isWanted())
        m_onFailure(QString::fromUtf8(reason));
}

#pragma once

#include <QMap>
#include <QMutex>
#include <QStringList>

// A request is "name|argument|...", a reply "key:value|...". Every field is escaped.
QString escapeIpcField(QString field);
QString unescapeIpcField(QString field);
QStringList parseIpcRequest(const QString &request);
QString formatIpcResult(const QMap<QString, QString> &result);

/// A table of named calls that answers the requests of a ZIpcServer, on that server's threads.
class ZIPCCallDispatcher
{
public:
    /// The values of a reply's "ResultCode".
    enum Code : qint32 { Success = 0, NotImplemented = -2147467263, Failure = -2147467259 };

    using Result = QMap<QString, QString>;
    using Handler = qint32 (*)(QStringList &arguments, Result &result);

    virtual ~ZIPCCallDispatcher() = default;

    /// Both return whether there is a reply. A call that fails has one.
    virtual bool dispatchRequest(const QString &request, QString *reply);
    virtual bool dispatchCall(const QString &name, const QStringList &arguments, Result *result);

    /// Runs at every start of the server.
    virtual void registerCalls() = 0;
    void registerCall(const QString &name, Handler handler);

    /// The codec of requests and replies; empty for the locale's.
    QString codecName() const { return m_codecName; }

protected:
    QString m_codecName;

private:
    void call(const QString &name, QStringList arguments, Result &result);

    QMutex m_callsLock;
    QMap<QString, Handler> m_calls;
};

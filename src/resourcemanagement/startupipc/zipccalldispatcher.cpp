/*
 * Translates between request text and registered handlers. dispatchRequest() parses the text,
 * call() finds and runs the handler, and the result map is formatted as the reply; dispatchCall()
 * skips the text on both sides.
 */
#include "zipccalldispatcher.h"

QString escapeIpcField(QString field)
{
    return field.replace("|", "&bar;").replace(":", "&colon;");
}

QString unescapeIpcField(QString field)
{
    return field.replace("&bar;", "|").replace("&colon;", ":");
}

QStringList parseIpcRequest(const QString &request)
{
    // Splitting comes before unescaping, or an escaped bar would separate fields: "open|a&bar;b"
    // gives "open" and "a|b".
    QStringList fields = request.split('|');
    for (QString &field : fields)
        field = unescapeIpcField(field);
    return fields;
}

QString formatIpcResult(const QMap<QString, QString> &result)
{
    QStringList entries;
    for (auto it = result.begin(); it != result.end(); ++it)
        entries.append(escapeIpcField(it.key()) + ':' + escapeIpcField(it.value()));
    return entries.join('|');
}

bool ZIPCCallDispatcher::dispatchRequest(const QString &request, QString *reply)
{
    // Even an empty request has one field.
    const QStringList fields = parseIpcRequest(request);
    Result result;
    call(fields.first(), fields.mid(1), result);
    *reply = formatIpcResult(result);
    return true;
}

bool ZIPCCallDispatcher::dispatchCall(const QString &name, const QStringList &arguments, Result *result)
{
    if (name.isEmpty())
        return false;
    call(name, arguments, *result);
    return true;
}

void ZIPCCallDispatcher::registerCall(const QString &name, Handler handler)
{
    const QMutexLocker lock(&m_callsLock);
    // Inserting replaces an earlier handler, so registering again at a restart adds no duplicate.
    m_calls.insert(name, handler);
}

void ZIPCCallDispatcher::call(const QString &name, QStringList arguments, Result &result)
{
    QMutexLocker lock(&m_callsLock);
    const Handler handler = m_calls.value(name);
    // Handlers run without the lock, so a slow one does not hold up other threads and one may
    // itself register calls.
    lock.unlock();

    const qint32 code = handler ? handler(arguments, result) : NotImplemented;
    // Set last, so it overrides a "ResultCode" that the handler wrote.
    result.insert("ResultCode", QString::number(code));
}

/*
 * Looks up the entry points of the log library on first use and passes formatted lines on to it.
 * The first call of instance() loads the library and fills the pointers, and zalLogWriteFmt() then
 * asks canWrite before it hands over its arguments as a va_list. Without the library the pointers
 * stay null and the write gives false.
 */
#include "zallogclient.h"

const ZalLogClient &ZalLogClient::instance()
{
    // The object is not deleted, so static destructors can still write.
    static const auto *const client = new ZalLogClient;
    return *client;
}

ZalLogClient::ZalLogClient()
{
    if (!m_library.load(QStringLiteral("zallog")))
        return;
    m_library.resolve(explicitDefineLogName, "explicitDefineLogName");
    m_library.resolve(explicitDefineLogMode, "explicitDefineLogMode");
    m_library.resolve(explicitDefineLogLevel, "explicitDefineLogLevel");
    m_library.resolve(explicitDefineProductNameForLogPath, "explicitDefineProductNameForLogPath");
    m_library.resolve(onAboutToQuit, "onAboutToQuit");
    m_library.resolve(getZalLogSavePath, "getZalLogSavePath");
    m_library.resolve(canWrite, "canWrite");
    m_library.resolve(writeMsg, "writeMsg");
    m_library.resolve(writeMsgToCustomFile, "writeMsgToCustomFile");
    m_library.resolve(writeMsgFmt, "writeMsgFmt");
    m_library.resolve(writeMsgFmtW, "writeMsgFmtW");
}

bool zalLogWriteFmt(ZalLogLevel level, const char *file, int line, const char *function, const char *tag,
                    const char *format, ...)
{
    const ZalLogClient &client = ZalLogClient::instance();
    // A missing canWrite counts as false, so nothing is written without it.
    if (!callIfResolved(client.canWrite, qint32(level)) || !client.writeMsgFmt)
        return false;
    va_list values;
    va_start(values, format);
    const bool written = client.writeMsgFmt(qint32(level), file, line, function, tag, format, values);
    va_end(values);
    return written;
}

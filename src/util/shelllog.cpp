#include "shelllog.h"

#include "util/settings/log.h"

#include <QLoggingCategory>

namespace {

Q_LOGGING_CATEGORY(shellLog, "zdrovane", QtWarningMsg)

QString qualifiedName(const char *signature)
{
    const QString head = QString::fromLatin1(signature).remove("(anonymous namespace)::").section('(', 0, 0);
    return head.section(' ', -1).remove('*').remove('&');
}

} // namespace

QString toHexString(quintptr value)
{
    return value ? QStringLiteral("0x%1").arg(value, 0, 16) : QStringLiteral("nullptr");
}

void writeShellLog(ZxLoggerLite::Level level, const char *function, const QString &text)
{
    const QString line = QStringLiteral("[%1] ").arg(qualifiedName(function)) + text;
    ZxLoggerLite::writeMsg(level, moduleTagName(), line);
    qCDebug(shellLog).noquote() << line;
}

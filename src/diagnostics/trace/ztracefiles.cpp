#include "ztracefiles.h"

#include "diagnostics/trace/ztracememorygate.h"
#include "os/cachefile.h"
#include "os/paths.h"
#include "os/userfile.h"
#include "zrt/dirs.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace {

constexpr char EnabledFile[] = ".zotel_enabled";
constexpr char DisabledFile[] = ".zotel_disabled";
constexpr char ThresholdFile[] = ".zotel_mem_threshold";
constexpr char ProtectedFile[] = ".zotel_sec";
constexpr char AttributeFile[] = ".zotel_resource_attrs";

constexpr qint64 MaxThresholdBytes = 47;
constexpr qint64 MaxRecordBytes = 65536;

QString pathOf(const char *name)
{
    return traceFolder() + u'/' + QLatin1String(name);
}

// Only in a folder of the suite's own: a link in the place of one, which may lead to a folder of the user's, is left as
// it is and named, as the tracer's own files are. A file is the user's alone, and put in place whole: a link or a pipe
// in its place is replaced, and never written through.
bool writeFile(const char *name, const QByteArray &contents)
{
    const QString folder = traceFolder();
    return (os::isPrivateDir(folder) || os::makePrivateDir(folder)) && os::writeCacheFile(pathOf(name), contents);
}

QByteArray readRecord(const char *name)
{
    QFile file;
    if (os::openUserFile(file, pathOf(name)) != os::UserFileState::Opened || file.size() > MaxRecordBytes)
        return {};
    const QByteArray contents = file.read(file.size());
    return contents.size() == file.size() ? contents : QByteArray();
}

} // namespace

QString traceFolder()
{
    return zrt::dirs::officeHome() + QLatin1String("/trace");
}

bool hasTraceDisabledFile()
{
    return QFile::exists(pathOf(DisabledFile));
}

bool isTraceSwitchedOnByFile()
{
    return !hasTraceDisabledFile() && QFile::exists(pathOf(EnabledFile));
}

bool writeTraceEnabledFile()
{
    return traceMemoryGateAllows() && !hasTraceDisabledFile() && writeFile(EnabledFile, {});
}

bool removeTraceEnabledFile()
{
    QFile file(pathOf(EnabledFile));
    return file.remove() || !file.exists();
}

bool readTraceMemoryThresholds(quint64 &minAvailable, quint64 &minTotal)
{
    QFile file;
    if (os::openUserFile(file, pathOf(ThresholdFile)) != os::UserFileState::Opened)
        return false;
    const QRegularExpression twoNumbers(QStringLiteral(R"(^\s*(\d+)\s+(\d+))"));
    const QRegularExpressionMatch match = twoNumbers.match(QString::fromLatin1(file.read(MaxThresholdBytes)));
    bool hasAvailable = false;
    bool hasTotal = false;
    const quint64 available = match.captured(1).toULongLong(&hasAvailable);
    const quint64 total = match.captured(2).toULongLong(&hasTotal);
    if (!hasAvailable || !hasTotal)
        return false;
    minAvailable = available;
    minTotal = total;
    return true;
}

bool writeTraceMemoryThresholds(quint64 minAvailable, quint64 minTotal)
{
    return writeFile(ThresholdFile, QByteArray::number(minAvailable) + '\n' + QByteArray::number(minTotal) + '\n');
}

bool writeProtectedTraceFile(const QByteArray &record)
{
    return !record.isEmpty() && record.size() <= MaxRecordBytes && writeFile(ProtectedFile, record);
}

QByteArray readProtectedTraceFile()
{
    return os::isOwnedByUser(pathOf(ProtectedFile)) ? readRecord(ProtectedFile) : QByteArray();
}

bool writeTraceResourceAttrs(const ZTraceAttributes &attributes)
{
    QByteArray text;
    for (const auto &[key, value] : attributes)
        text += key + TraceFieldSeparator + value + '\n';
    return writeFile(AttributeFile, text);
}

ZTraceAttributes readTraceResourceAttrs()
{
    ZTraceAttributes attributes;
    for (const QByteArray &line : readRecord(AttributeFile).split('\n')) {
        const int separator = line.indexOf(TraceFieldSeparator);
        if (separator >= 0)
            attributes.append({line.left(separator), line.mid(separator + 1)});
    }
    return attributes;
}

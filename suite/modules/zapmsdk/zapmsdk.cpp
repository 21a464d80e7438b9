// The performance-sample library. Its reports are lines of JSON in the user's samples folder, with the sample files
// beside them; nothing leaves the machine.

#include "dozovov/core/zrotatingfile.h"
#include "os/paths.h"
#include "os/process.h"
#include "zrt/product.h"

#include <QDateTime>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUuid>

#include <algorithm>
#include <cstdlib>

namespace {

constexpr qint64 MaxReportFileSize = 1024 * 1024;
constexpr int MaxKeptSamples = 10;

QString samplesFolder()
{
    return os::dataDir() + "/samples";
}

bool appendReport(QJsonObject report)
{
    report.insert("time", QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs));
    return os::makePrivateDir(samplesFolder())
           && ZRotatingFile(samplesFolder() + "/reports.jsonl", MaxReportFileSize)
                  .appendLine(QJsonDocument(report).toJson(QJsonDocument::Compact));
}

QString readText(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()).trimmed() : QString();
}

/// What each thread of the process is doing, as far as the kernel tells without stopping it. The main thread comes
/// first and the others by number: ids are reused once they have wrapped, so a later thread can have a lower one.
QJsonArray describeThreads(qint64 pid)
{
    const QDir tasks(QString("/proc/%1/task").arg(pid));
    QStringList ids = tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::NoSort);
    const auto comesFirst = [pid](const QString &one, const QString &other) {
        const auto rank = [pid](const QString &id) { return std::pair(id.toLongLong() != pid, id.toLongLong()); };
        return rank(one) < rank(other);
    };
    std::sort(ids.begin(), ids.end(), comesFirst);
    QJsonArray threads;
    for (const QString &id : qAsConst(ids)) {
        threads << QJsonObject{{"id", id},
                               {"name", readText(tasks.filePath(id + "/comm"))},
                               {"state", readText(tasks.filePath(id + "/stat")).section(") ", -1).left(1)},
                               {"waitsIn", readText(tasks.filePath(id + "/wchan"))}};
    }
    return threads;
}

/// The arguments "/key=value".
QJsonObject parseDescription(int argc, char **argv)
{
    QJsonObject description;
    for (int index = 0; index < argc; ++index) {
        const QString argument = QFile::decodeName(argv[index]);
        if (argument.startsWith('/') && argument.contains('='))
            description.insert(argument.section('=', 0, 0).mid(1), argument.section('=', 1));
    }
    return description;
}

/// Whether the file was written only to carry a sample's bytes here: "<UUID>_<sample name>" in the temporary folder.
bool isCarrierFile(const QFileInfo &file, const QString &sampleName)
{
    return os::isSamePath(file.absolutePath(), QDir::tempPath()) && file.fileName().section('_', 1) == sampleName
           && !QUuid(file.fileName().section('_', 0, 0)).isNull();
}

/// The copy's path; empty on failure. The oldest copies make room.
QString keepCopy(const QFileInfo &sample)
{
    const QDir folder(samplesFolder() + "/files");
    if (!sample.isFile() || !os::makePrivateDir(samplesFolder())
        || !(os::isPrivateDir(folder.path()) || os::makePrivateDir(folder.path())))
        return {};
    for (const QFileInfo &old : folder.entryInfoList(QDir::Files, QDir::Time).mid(MaxKeptSamples - 1))
        QFile::remove(old.filePath());
    const QString copy = folder.filePath(QUuid::createUuid().toString(QUuid::WithoutBraces));
    return QFile::copy(sample.filePath(), copy) ? copy : QString();
}

} // namespace

extern "C" void apm_dumpInfoReport(const QString &reportName, int, const QMap<QString, QString> &info,
                                   const QStringList &, const QStringList &)
{
    if (zrt::product::isDisableGlobalInfocollect())
        return;
    QJsonObject details;
    for (auto entry = info.cbegin(); entry != info.cend(); ++entry)
        details.insert(entry.key(), entry.value());
    const qint64 pid = info["_pid"].toLongLong();
    appendReport({{"name", reportName},
                  {"info", details},
                  {"program", os::processName(pid)},
                  {"threads", describeThreads(pid)}});
}

/// Run by the launcher.
extern "C" int sample_file_report(int argc, char **argv)
{
    const QJsonObject description = parseDescription(argc, argv);
    const QFileInfo sample(description["sample_path"].toString());
    const QString copy = zrt::product::isDisableGlobalInfocollect() ? QString() : keepCopy(sample);
    if (isCarrierFile(sample, description["sample_name"].toString()))
        QFile::remove(sample.filePath());

    const bool reported =
        !copy.isEmpty() && appendReport({{"name", description["scene_name"]}, {"info", description}, {"file", copy}});
    return reported ? EXIT_SUCCESS : EXIT_FAILURE;
}

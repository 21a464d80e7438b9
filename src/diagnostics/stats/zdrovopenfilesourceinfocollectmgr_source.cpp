#include "zdrovopenfilesourceinfocollectmgr.h"

#include "dozovov/stats/zdcinfocdetail.h"
#include "zrt/product.h"
#include "zrt/settings.h"
#include "zrt/zcc.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTimer>

#include <optional>

namespace {

constexpr int SampleDenominator = 1000;
constexpr int ReportDelayMs = 1000;

// Values of "fileOpenEntrance"
constexpr uint StartPageOpenEntrance = 8;
constexpr uint StartPageListEntrance = 0x60;
constexpr uint UnreportedEntrance = 0x303;

struct OpenSource
{
    QString name;
    bool delay = false;
};

int icOpenFileReportNumeratorVal()
{
    static const int numerator = ZCCCommonSettings().value("ICOpenFileReportV2", SampleDenominator).toInt();
    return numerator;
}

int icBackupReportNumeratorVal()
{
    static const int numerator = ZCCCommonSettings().value("ICOpenFileReportBackup", 1).toInt();
    return numerator;
}

bool isSendDocSrcDelayEnabled()
{
    static const bool enabled = zrt::ZCommonSettings().value("ICSendDocSrcDelayEnabled", false).toBool();
    return enabled;
}

bool has(const QString &text, const char *part)
{
    return text.contains(QLatin1String(part), Qt::CaseInsensitive);
}

bool is(const QString &text, const char *other)
{
    return text.compare(QLatin1String(other), Qt::CaseInsensitive) == 0;
}

QString newDocumentSource(const QString &primary, const QString &latest)
{
    if (is(latest, "home_button"))
        return "homepage_newbuilt";
    if (is(primary, "ZDrovNewMenuWidget"))
        return "tab_addbutton";
    return is(latest, "tab_addbutton") ? latest + '_' + primary : primary;
}

QString startPageSource(uint entrance, const QString &secondary)
{
    if (entrance == StartPageOpenEntrance)
        return "homepage_docopen";
    return has(secondary, "search") ? "homepage_search" : QString();
}

QString extendedSource(const QString &primary, uint entrance, const QVariantMap &extended)
{
    if (entrance == StartPageListEntrance) {
        const QString location = extended["fileOpenLocation"].toString();
        return location.isEmpty() ? "homepage" : "homepage_" + location;
    }
    if (!extended.contains("from"))
        return primary;
    const QString from = extended["from"].toString();
    return has(from, "zalopenfiledlg") ? "filemenu_openfile" : from;
}

/// Nothing for an open that is not to be reported.
std::optional<OpenSource> openSourceOf(const QVariantMap &params, const QString &latest)
{
    const QString primary = params.value("openSource", params["from2"]).toString();
    const QString secondary = params["from"].toString();
    const uint entrance = params["fileOpenEntrance"].toUInt();

    if (primary.isEmpty() && secondary.isEmpty() && entrance == UnreportedEntrance)
        return std::nullopt;
    if (has(primary, "newdocsPage") || is(primary, "ZDrovNewMenuWidget"))
        return OpenSource{newDocumentSource(primary, latest)};
    if (has(primary, "startPage") || has(secondary, "startPage"))
        return OpenSource{startPageSource(entrance, secondary)};
    if (has(primary, "yunpan") && has(secondary, "cmdline"))
        return OpenSource{"ardocloud", true};
    if (has(primary, "editonpc") && has(secondary, "cmdline"))
        return OpenSource{"editonpc", true};
    if (has(primary, "startMenu"))
        return OpenSource{"startMenu"};
    if (has(primary, "openFileMenu") || has(primary, "menuOpenFile") || has(primary, "batchOpen"))
        return OpenSource{"filemenu_openfile"};
    if (params.contains("extendParam"))
        return OpenSource{extendedSource(primary, entrance, params["extendParam"].toMap())};
    return OpenSource{primary};
}

void postWithBackupCopy(const QString &eventName, ZDcFields fields)
{
    dozovov::postEvent(eventName, fields);

    const int numerator = icBackupReportNumeratorVal();
    if (numerator <= 0)
        return;
    fields.insert("numerator", QString::number(numerator));
    dozovov::postEvent(eventName + "backup", fields,
                       numerator >= SampleDenominator        ? ZDcProbability::All
                       : numerator >= SampleDenominator / 10 ? ZDcProbability::OneIn100
                                                             : ZDcProbability::OneIn1000);
}

} // namespace

bool ZDrovOpenFileSourceInfoCollectMgr::sendDocOpenSourceInfo(const QString &fileOrType, const QString &fileState,
                                                              const QVariantMap &params)
{
    const std::optional<OpenSource> source = openSourceOf(params, m_source);
    if (fileState.isEmpty() || !source)
        return false;
    sendOpenFileSourceInfoCollect("doc_open_source", fileOrType, fileState, source->name, source->delay);
    return true;
}

void ZDrovOpenFileSourceInfoCollectMgr::sendOpenFileSourceInfoCollect(const QString &eventName,
                                                                      const QString &fileOrType,
                                                                      const QString &fileState, const QString &source,
                                                                      bool delay)
{
    if (m_lock || eventName.isEmpty() || !isAllowSendFileSrcInfo())
        return;
    const OpenFileSourceReport report{eventName, findFileType(fileOrType), fileState, source, delay};
    runAfterStartup([this, report] { postOpenFileSourceReport(report); });
}

QString ZDrovOpenFileSourceInfoCollectMgr::findFileType(const QString &fileOrType)
{
    const QString pdf = zrt::componentTypeName(zrt::ComponentPdf);
    const QHash<QString, QString> types = {
        {"pageArdo", "docx"}, {"ardo", "docx"},    {"pageCalq", "xlsx"}, {"calq", "xlsx"},   {"pageSlyd", "pptx"},
        {"slyd", "pptx"},     {"pageMarrel", pdf}, {pdf, pdf},           {"pageOfd", "ofd"}, {"ofd", "ofd"},
    };
    const QString suffix = QFileInfo(fileOrType).suffix().toLower();
    return types.value(fileOrType, suffix.isEmpty() ? fileOrType : suffix);
}

void ZDrovOpenFileSourceInfoCollectMgr::postOpenFileSourceReport(const OpenFileSourceReport &report)
{
    const int numerator = icOpenFileReportNumeratorVal();
    if (!QCoreApplication::instance() || !ZDcInfoCDetail::randomHit(numerator, SampleDenominator))
        return;

    const QString latest = std::exchange(m_source, DefaultSource);
    const ZDcFields fields = {{"filetype", report.fileType},
                              {"filestate", report.fileState},
                              {"source", report.source.isEmpty() ? latest : report.source},
                              {"numerator", QString::number(numerator)}};
    if (report.delay && isSendDocSrcDelayEnabled())
        QTimer::singleShot(ReportDelayMs, this,
                           [name = report.eventName, fields] { postWithBackupCopy(name, fields); });
    else
        postWithBackupCopy(report.eventName, fields);
}

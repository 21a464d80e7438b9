/*
 * Sends problem reports on a worker thread, within a daily quota. sendReport counts the report,
 * keeps the page's callback and starts the thread, whose start sets the task going. The task's
 * signals come back to this object, which answers the page, posts the usage events and ends the
 * thread, so that the next report can start it again. setUpReportWorker has to run before the
 * first report.
 */
#include "zinfocenterjsapi.h"

#include "dozovov/app/zcoreapplication.h"
#include "dozovov/plugin/zpluginmanager.h"
#include "dozovov/script/zxwebviewjscontext.h"
#include "dozovov/stats/zdcinfoc.h"
#include "zinfocentersettings.h"
#include "zinforeportsendtask.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

constexpr char PermissionGroup[] = "permission";
constexpr char DailyLimitKey[] = "UsrInfoRATT";
constexpr char DailyCountsKey[] = "UsrInfoRUT";
constexpr int DefaultDailyLimit = 10;
constexpr char ReportEvent[] = "zdrovane_escpage_sendreport";
constexpr char EnvironmentCheckPlugin[] = "appenvironmentcheck";
constexpr char EnvironmentCheckFile[] = "run.ini";

void postInfoCenterEvent(const QString &action)
{
    if (ZDcInfoC *dc = zcoreApp ? zcoreApp->getDcInfo() : nullptr)
        dc->postGeneralEvent(QString::fromLatin1(ReportEvent), {{QStringLiteral("action"), action}});
}

// Plugins that are still loading count as not installed, so the answer can turn from false to true
// within one session.
bool environmentCheckInstalled()
{
    ZPluginManager *plugins = ZPluginManager::getInstance();
    if (!plugins || !plugins->isLoadFinished())
        return false;
    const QString folder = plugins->getPluginPath(QString::fromLatin1(EnvironmentCheckPlugin));
    if (folder.isEmpty())
        return false;
    return QFileInfo::exists(QDir::toNativeSeparators(folder + QDir::separator() + EnvironmentCheckFile));
}

} // namespace

// The task gets no parent, because Qt does not move an object with a parent to another thread; the
// destructor therefore deletes it.
void ZInfoCenterJsApi::setUpReportWorker()
{
    m_reportTask = new ZInfoReportSendTask;
    connect(&m_reportThread, &QThread::started, m_reportTask, &ZInfoReportSendTask::start);
    connect(m_reportTask, &ZInfoReportSendTask::ready, this, &ZInfoCenterJsApi::onSendReportReady);
    connect(m_reportTask, &ZInfoReportSendTask::finished, this, &ZInfoCenterJsApi::onSendReportFinished);
    connect(this, &ZInfoCenterJsApi::reportActionEnded, &m_reportThread, &QThread::quit);
    m_reportTask->moveToThread(&m_reportThread);
}

// The order matters: the thread must have ended before the task that lives in it is deleted. If no
// report was ever sent, quit() and wait() have nothing to do and return at once.
ZInfoCenterJsApi::~ZInfoCenterJsApi()
{
    if (m_reportTask)
        m_reportTask->stop();
    m_reportThread.quit();
    m_reportThread.wait();
    delete m_reportTask;
}

bool ZInfoCenterJsApi::checkReportQuota(bool consume)
{
    ZInfoCenterSettings settings;
    settings.beginGroup(QLatin1String(PermissionGroup));
    // A limit of zero or less in the settings still allows one report a day.
    const int limit = qMax(1, settings.value(QLatin1String(DailyLimitKey), DefaultDailyLimit).toInt());
    const QString today = QDate::currentDate().toString(Qt::TextDate);
    QVariantHash counts = settings.value(QLatin1String(DailyCountsKey), QVariantHash()).toHash();
    // The first check of a new day drops the counts of earlier days, so the stored hash never
    // grows beyond one entry. The cleared hash is written back only when a report is counted.
    if (!counts.contains(today))
        counts.clear();
    const int used = counts.value(today, 0).toInt();
    // With a limit of 10 and 9 used, the report is allowed and 10 is stored; the next check finds
    // 10 < 10 false and refuses.
    const bool allowed = used < limit;
    if (allowed && consume) {
        counts.insert(today, used + 1);
        settings.setValue(QLatin1String(DailyCountsKey), counts);
    }
    settings.endGroup();
    return allowed;
}

void ZInfoCenterJsApi::getReportSendAvailable(ZxWebViewJSContext &context)
{
    context.setResult("result", checkReportQuota(false));
    context.setResult("callstatus", "ok");
}

void ZInfoCenterJsApi::sendReport(ZxWebViewJSContext &context)
{
    // The report is counted before it is sent, and a failed sending does not give it back. A
    // refusal shows only in "result", as "callstatus" is "ok" either way.
    if (checkReportQuota(true)) {
        m_reportCallback = context.getValue("callback", QString()).toString();
        m_reportResultBase64 = context.property("isResultBase64").toBool();
        if (!m_reportThread.isRunning())
            m_reportThread.start(QThread::InheritPriority);
    } else {
        context.setResult("result", false);
    }
    context.setResult("callstatus", "ok");
}

void ZInfoCenterJsApi::onSendReportReady()
{
    postInfoCenterEvent(QStringLiteral("begin"));
}

// The context of the request is not at hand here, hence the stored callback and Base64 flag. Even
// without a script object or callback the closing signal must go out: otherwise the thread would
// keep running and sendReport would not start the task again.
void ZInfoCenterJsApi::onSendReportFinished(bool sent)
{
    if (jsObject() && !m_reportCallback.isEmpty()) {
        const QJsonObject answer{{"callstatus", "ok"}, {"result", sent && environmentCheckInstalled()}};
        jsObject()->callbackToJS(m_reportCallback,
                                 QString::fromUtf8(QJsonDocument(answer).toJson(QJsonDocument::Compact)),
                                 m_reportResultBase64);
    }
    postInfoCenterEvent(QStringLiteral("end"));
    emit reportActionEnded();
}

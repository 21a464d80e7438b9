/*
 * Decides whether a pending update counts as a major one and, if so, shows a larger page in place
 * of the regular pop-up. The switch, target version and interval come from the remote project
 * configuration once it is initialised and from the common settings until then; remote values are
 * written back to those settings. isMajorUpdate reads the configuration again before it compares,
 * so callers need no separate refresh. The automatic path also waits a number of days between
 * showings, and a showing that meets an open login dialog is held back until onLoginWindowClose.
 */
#include "zdrovardoupdatebase.h"

#include "zupdatereminders.h"

#include "app/zdrovapplication.h"
#include "dozovov/remote/zlantrel.h"
#include "dozovov/theme/zlitestyle.h"
#include "tabbar/entries/whatsnewpage.h"
#include "util/settings/log.h"
#include "zrt/settings.h"
#include "zrt/zcmc.h"

#include <QDateTime>
#include <QJsonObject>
#include <QPointer>

namespace {

constexpr char MajorUpdateGroup[] = "updateinfo/MajorUpdate/";
constexpr int DefaultMajorUpdateInterval = 7;
const QSize MajorUpdatePageSize(664, 476);

QString majorPath(const char *name)
{
    return QLatin1String(MajorUpdateGroup) + QLatin1String(name);
}

} // namespace

void ZDrovArdoUpdateBase::readMajorUpdateCfg()
{
    const auto readCached = [this] {
        const zrt::ZCommonSettings settings;
        m_majorUpdateSwitch = settings.value(majorPath("Switch"), false).toBool();
        m_majorUpdateDstVersion = settings.value(majorPath("DstVersion")).toString();
        bool valid = false;
        const int interval = settings.value(majorPath("Interval")).toInt(&valid);
        // A missing or non-numeric interval clears valid and gives 7 days. A stored 0 is valid and
        // stays 0, which lets the panel show at each automatic check.
        m_majorUpdateInterval = valid ? interval : DefaultMajorUpdateInterval;
    };
    ZLantrel *lantrel = ZLantrel::getInstance();
    if (!lantrel) {
        readCached();
        return;
    }
    const qint64 project = zrt::zcmc::intValue(QStringLiteral("MajorUpdateCfg"), QStringLiteral("projectId"));
    const qint64 group = zrt::zcmc::intValue(QStringLiteral("MajorUpdateCfg"), QStringLiteral("moduleId"));
    bool initialised = false;
    bool succeeded = false;
    lantrel->checkProjectInited(project, initialised, succeeded);
    if (initialised && succeeded) {
        const QJsonObject config = lantrel->getMostApplicableGroupConfig(project, group);
        // An empty group means that nothing is configured, so the cached keys are removed as well;
        // otherwise a withdrawn major update would come back from the cache. The read that follows
        // then yields switch off, no version and 7 days.
        if (config.isEmpty()) {
            zrt::ZCommonSettings settings;
            for (const char *name : {"Switch", "DstVersion", "Interval"})
                settings.remove(majorPath(name));
            readCached();
            return;
        }
        m_majorUpdateSwitch = config.value("switch").toBool(false);
        m_majorUpdateDstVersion = config.value("dstVersion").toString();
        m_majorUpdateInterval = config.value("interval").toInt(DefaultMajorUpdateInterval);
        // Stored for reads that come before the project is initialised, when readCached is the
        // only source.
        zrt::ZCommonSettings().setValues({{majorPath("Switch"), m_majorUpdateSwitch},
                                          {majorPath("DstVersion"), m_majorUpdateDstVersion},
                                          {majorPath("Interval"), m_majorUpdateInterval}});
        return;
    }
    if (!m_majorUpdateSubscribed) {
        // One subscription is enough: it reads the configuration again once the project is there.
        m_majorUpdateSubscribed = true;
        QPointer<ZDrovArdoUpdateBase> self(this);
        // The flag is cleared before the repeated read, so that this read can subscribe again if
        // it still finds the project not ready. The notice's second argument is ignored because
        // the read asks checkProjectInited itself.
        lantrel->subscribeProjectInit(project, this, [self, project](int announced, bool) {
            if (self && announced == project) {
                self->m_majorUpdateSubscribed = false;
                self->readMajorUpdateCfg();
            }
        });
    }
    // The stored values serve until the notice arrives.
    readCached();
}

bool ZDrovArdoUpdateBase::isMajorUpdate()
{
    readMajorUpdateCfg();
    const QString version = getNewVersion();
    // The match is exact: with a target of 12.1.0, an offered 12.1.1 is a regular update. The test
    // for an empty version keeps two empty strings from counting as a match.
    return m_majorUpdateSwitch && !version.isEmpty() && version == m_majorUpdateDstVersion;
}

// Returns true for a major update even when the interval has not passed and nothing is shown.
// checkPopupConditions relies on this to hold back the regular pop-up in both cases.
bool ZDrovArdoUpdateBase::checkAndShowMajorUpdatePanel()
{
    if (updatereminders::areDisabled() || !isMajorUpdate())
        return false;
    const QString context = QStringLiteral("ZDrovArdoUpdateBase::checkAndShowMajorUpdatePanel");
    writeLogInfo(QStringLiteral("%1 : major update").arg(context), context);
    zrt::ZCommonSettings settings;
    const qint64 lastShown = settings.value(majorPath("LastShowTime"), 0).toLongLong();
    // A missing time reads as 0, the epoch, so the difference is many thousands of days and the
    // first check passes a usual interval. daysTo counts midnights, not spans of 24 hours: shown
    // at 23:50, the panel is one day old at 00:10.
    const int days = int(QDateTime::fromSecsSinceEpoch(lastShown).daysTo(QDateTime::currentDateTime()));
    if (m_majorUpdateInterval <= days) {
        showMajorUpdatePanel(false);
        // The time is also stored when the call above only set the after-login flag. The held-back
        // showing comes from onLoginWindowClose, which does not test the interval.
        settings.setValue(majorPath("LastShowTime"), QDateTime::currentSecsSinceEpoch());
    }
    return true;
}

void ZDrovArdoUpdateBase::showMajorUpdatePanel(bool byClick)
{
    const QString context = QStringLiteral("ZDrovArdoUpdateBase::showMajorUpdatePanel");
    // Only an automatic showing waits for the login to end; a click opens the page at once.
    if (!byClick && isLoggingIn()) {
        m_showMajorUpdateAfterLogin = true;
        writeLogInfo(QStringLiteral("%1::be logging in, Skipping the major update").arg(context), context);
        return;
    }
    if (ZDrovApplication *application = drovApp)
        application->setProperty("ztastenewpage", byClick ? 4 : 2);
    showTasteNewPage({ZLiteStyle::dpiScaledSize(MajorUpdatePageSize), QStringLiteral("manualupgrade"),
                      QStringLiteral("majorUpdatePage")});
    postArdoUpgradeNoticeSignEvent(byClick ? QStringLiteral("click") : QStringLiteral("show"));
    if (!checkHasPreUpdate()) {
        doReportUpdateEntryInfo(isSupportBackgroundUpdate() ? QStringLiteral("zdrovane_notice_major_update_background")
                                                            : QStringLiteral("zdrovane_notice_major_update"),
                                QStringLiteral("show"));
    }
}

void ZDrovArdoUpdateBase::onLoginWindowClose()
{
    const QString context = QStringLiteral("ZDrovArdoUpdateBase::onLoginWindowClose");
    writeLogInfo(QStringLiteral("%1::loginClose, m_showMajorUpdateAfterLogin: %2")
                     .arg(context)
                     .arg(m_showMajorUpdateAfterLogin ? 1 : 0),
                 context);
    if (!m_showMajorUpdateAfterLogin)
        return;
    // Cleared before the call, because showMajorUpdatePanel sets the flag again if a login dialog
    // is still visible. Clearing it afterwards would lose that request.
    m_showMajorUpdateAfterLogin = false;
    showMajorUpdatePanel(false);
}

void ZDrovArdoUpdateBase::executeMajorUpdateImmediately()
{
    doReportUpdateEntryInfo(QStringLiteral("zdrovane_notice_major_update"), QStringLiteral("click"));
}

void ZDrovArdoUpdateBase::executeMajorUpdateInBackground()
{
    doBackgroundUpdate();
    doReportUpdateEntryInfo(QStringLiteral("zdrovane_notice_major_update_background"), QStringLiteral("click"));
}

void ZDrovArdoUpdateBase::setAutoUpdateForMajorUpdate(bool)
{
    // Only the proxy knows the update mode.
}

// Only stores what the next start needs: the source of the restart and the page recovery setting.
// It closes no window and starts no process.
void ZDrovArdoUpdateBase::restartForMajorUpdate()
{
    saveCacheStatusInfoValue(QStringLiteral("source"), QStringLiteral("notice_pop"));
    setIsRestoreAutoRecoverPageToReg();
}

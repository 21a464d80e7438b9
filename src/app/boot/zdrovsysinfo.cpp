/*
 * Gathers a description of the product, system and screens, and answers queries about them. Detail
 * and screen requests go to a host object that reports back by signal; the handlers then store the
 * text, copy it to the clipboard or announce the result. The action kept from the accepted request
 * decides what happens to the details. Window checks are handed to a separate tool, with the
 * application status flags held here.
 */
#include "zdrovsysinfo.h"

#include "app/boot/systemdescription.h"
#include "app/boot/zdrovsysinfonote.h"
#include "dozovov/app/zhostsysinfoutils.h"
#include "util/settings/zdrovsettings.h"
#include "util/system/zdrovwindowtool.h"
#include "zrt/dirs.h"
#include "zrt/info.h"
#include "zrt/product.h"
#include "zrt/zcmc.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTimer>

namespace {

constexpr int GatheringNoteDelayMs = 200;
constexpr int VersionPartCount = 4;

/// The install folder, not its parent: that is a folder of the system, whose size says nothing about the suite.
QString installationRoot()
{
    return zrt::dirs::app();
}

// For the stage "beta" on the developer channel this gives "Ardo - Beta Version, Dev". An alpha or
// unknown stage adds no suffix of its own.
QString productName(const QString &stage)
{
    QString name =
        zrt::zcmc::support("SysInfoAppVersionString") ? ZDrovSysInfo::tr("Ardo Rizoze") : ZDrovSysInfo::tr("Ardo");
    if (stage == QLatin1String("release"))
        name += " - " + ZDrovSysInfo::tr("Release Version");
    else if (stage == QLatin1String("beta"))
        name += " - " + ZDrovSysInfo::tr("Beta Version");
    return zrt::product::isDeveloperChannel() ? name + ", Dev" : name;
}

QString versionLine(const QString &version, const QString &stage)
{
    const QString number = version.isEmpty() ? QString() : 'v' + version;
    return stage == QLatin1String("release") || stage == QLatin1String("beta") ? number + '-' + stage : number;
}

} // namespace

ZDrovSysInfo::ZDrovSysInfo(QObject *parent)
    : QObject(parent)
    , m_host(new ZHostSysInfoUtils(this))
    , m_windowTool(new ZDrovWindowTool(this))
    , m_note(new ZDrovSysInfoNote(this))
{
    // Despite their names, both signals mean that the data is ready: the handlers read the results
    // from the host.
    connect(m_host, &ZHostSysInfoUtils::detailInfoRequired, this, &ZDrovSysInfo::onSystemDetailInfoRequired);
    connect(m_host, &ZHostSysInfoUtils::screenInfoRequired, this, &ZDrovSysInfo::onSystemScreenInfoRequired);
}

QString ZDrovSysInfo::appVersion() const
{
    return zrt::info::version();
}

QString ZDrovSysInfo::appVersionDescription() const
{
    return zrt::zcmc::value("VersionDescription", "type");
}

QString ZDrovSysInfo::appShortVersion() const
{
    const QStringList parts = appVersion().split('.');
    return parts.size() == VersionPartCount ? parts.last() : QString();
}

QString ZDrovSysInfo::appShortVersionDescription() const
{
    const QString description = appVersionDescription();
    // The match ignores case and whatever follows, so "Beta 2" yields "beta". The result is always
    // lower case, which productName() and versionLine() rely on when they compare it.
    for (const char *stage : {"release", "beta", "alpha"}) {
        if (description.startsWith(QLatin1String(stage), Qt::CaseInsensitive))
            return stage;
    }
    return {};
}

void ZDrovSysInfo::generateDetailInfo(Action action, QWidget *anchor)
{
    m_note->setAnchor(anchor);
    requireDetailInfo(action);
}

void ZDrovSysInfo::generateDetailInfo(Action action, const QPoint &globalPos)
{
    m_note->setAnchor(globalPos);
    requireDetailInfo(action);
}

void ZDrovSysInfo::requireDetailInfo(Action action)
{
    // A request refused while a gathering runs leaves that gathering's purpose alone: its caller still waits for it.
    if (!m_host->requireDetailInfo(installationRoot())) {
        m_note->clearAnchor();
        return;
    }
    m_action = action;
    // Only copying shows tips, so the other actions drop the anchor at once. The delay keeps a
    // gathering that takes less than 200 ms from flashing a progress tip.
    if (action == Action::CopyToClipboard)
        QTimer::singleShot(GatheringNoteDelayMs, this, &ZDrovSysInfo::onShowSystemDetailGenerationTip);
    else
        m_note->clearAnchor();
}

bool ZDrovSysInfo::isGeneratingDetailInfo() const
{
    return m_host->isDetailInfoRequiring();
}

void ZDrovSysInfo::onShowSystemDetailGenerationTip()
{
    // The gathering may have ended during the delay; the progress tip would then replace the one
    // saying that the text was copied.
    if (isGeneratingDetailInfo())
        m_note->showActionTip(tr("Generating System Version Information For Debugging."));
}

void ZDrovSysInfo::onSystemDetailInfoRequired()
{
    const QString stage = appShortVersionDescription();
    const QString name = productName(stage);
    m_versionLine = versionLine(appVersion(), stage);
    const QString productLine = m_versionLine.isEmpty() ? name : name + '\n' + m_versionLine;
    m_infoStrings = describeSystem(m_host->details(), installationRoot());

    const QString customVersion = zrt::zcmc::value("CustomVersionNumber", "version");
    // The lines are taken before the product entry is inserted, since describeSystem() has just
    // replaced the whole map. Inserting it earlier could put the product into the text twice, once
    // from the map and once from the prepended line.
    QStringList lines = m_infoStrings.values();
    lines.removeAll(QString());
    // A custom version changes only the combined text: 7.1 shows as "v7.1-release" under the name,
    // whatever the real stage. The stored product entry and m_versionLine keep the real version.
    lines.prepend(customVersion.isEmpty() ? productLine : name + QStringLiteral("\nv%1-release").arg(customVersion));
    m_infoStrings.insert(InfoType::Product, productLine);
    handleDetailInfo(lines.join('\n'));
}

void ZDrovSysInfo::handleDetailInfo(const QString &text)
{
    // Storing needs no text, because the separate strings are already in m_infoStrings for
    // infoString() to read. The signal only tells the caller that they are ready.
    if (m_action == Action::StoreSeparately) {
        emit detailInfoStored();
    } else if (m_action == Action::CopyToClipboard) {
        QGuiApplication::clipboard()->setText(text);
        m_note->showActionTip(tr("Version Information has been copied to system Clipboard."), true);
    }
}

QString ZDrovSysInfo::infoString(InfoType type, bool versionOnly) const
{
    // Before the first gathering has finished, both sources are empty and so is the answer.
    return type == InfoType::Product && versionOnly ? m_versionLine : m_infoStrings.value(type);
}

int ZDrovSysInfo::screenCount() const
{
    return m_host->screenCount();
}

double ZDrovSysInfo::screenDpi(int screen) const
{
    return m_host->screenDpi(screen);
}

bool ZDrovSysInfo::screenPrimary(int screen) const
{
    return m_host->screenPrimary(screen);
}

double ZDrovSysInfo::screenPrimaryDpi() const
{
    return m_host->screenPrimaryDpi();
}

QRect ZDrovSysInfo::screenRect(int screen, bool available) const
{
    return m_host->screenRect(screen, available);
}

int ZDrovSysInfo::screenDpiAwareIndexForPos(const QPoint &pos) const
{
    return m_host->screenDpiAwareIndexForPos(pos);
}

QRect ZDrovSysInfo::screenDpiAwareAutoCalcRect(const QRect &rect, const QRect &reference, bool referenceIsOwner)
{
    // Read once per process, so a changed setting takes effect at the next start. When it is off,
    // the rectangle comes back unchanged.
    static const bool enabled = ZDrovSettings().value("Application Settings/DpiAwareAutoCalc", true).toBool();
    return enabled ? m_host->screenDpiAwareAutoCalcRect(rect, reference, referenceIsOwner) : rect;
}

void ZDrovSysInfo::generateScreenInfo()
{
    if (m_host->isScreenInfoRequiring())
        return;
    // Set before the request, so that the handler finds it even if the host answers during the
    // call.
    m_gatheringScreens = true;
    m_host->requireScreenInfo();
}

void ZDrovSysInfo::refreshScreenInfo()
{
    // Leaves m_gatheringScreens alone, so a refresh on its own updates the host without emitting
    // systemScreenInfoRefreshed(). With no screens known yet it does nothing.
    if (screenCount() > 0)
        m_host->requireScreenInfo();
}

void ZDrovSysInfo::onSystemScreenInfoRequired()
{
    // The flag is cleared before the signal goes out, so a slot that asks isGeneratingScreenInfo()
    // gets false and may start another gathering.
    if (std::exchange(m_gatheringScreens, false))
        emit systemScreenInfoRefreshed();
}

bool ZDrovSysInfo::isGeneratingScreenInfo() const
{
    return m_gatheringScreens;
}

bool ZDrovSysInfo::isScreenInfoValid() const
{
    return m_host->isScreenInfoValid();
}

void ZDrovSysInfo::activateAppStatus(AppStatus status)
{
    m_appStatus[status] = true;
}

void ZDrovSysInfo::deactivateAppStatus(AppStatus status)
{
    m_appStatus[status] = false;
}

bool ZDrovSysInfo::checkAppStatus(AppStatus status) const
{
    // A status that was never activated has no entry and reads as false.
    return m_appStatus.value(status);
}

void ZDrovSysInfo::checkWindowVisibilityFlag(qint64 winId, const QString &reason)
{
    // The info center status is read at the time of this call; a later change of it is not passed
    // on from here.
    m_windowTool->checkWindowVisibilityFlag(winId, reason, checkAppStatus(AppStatus::InfoCenter));
}

void ZDrovSysInfo::stopCheckWindowVisibilityFlag(qint64 winId)
{
    m_windowTool->stopCheckWindowVisibilityFlag(winId);
}

void ZDrovSysInfo::enforceForegroundStatus(qint64 winId, const QString &reason)
{
    ZDrovWindowTool::enforceForegroundStatus(winId, reason);
}

void ZDrovSysInfo::resetManualTopmostStatusFlag(qint64 winId, bool topmost)
{
    m_windowTool->resetManualTopmostStatusFlag(winId, topmost);
}

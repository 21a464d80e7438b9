/*
 * Chooses, loads and animates the state icon of a document's tab. Notices are filtered by path,
 * then applyCloudFileState() or applyBackupState() compares the record with the state drawn last
 * and picks an icon, while updateState() does the same on demand without animation. Failures of
 * the secure backup and offline documents come before cloud and backup states, and the document's
 * own marks can replace the result. A finished upload shows a success icon, waits, fades out and
 * then gives way to restingIconName(). A repair shows a spinning icon and holds back updateState()
 * until it ends.
 */
#include "zdrovardotabdelegate.h"

#include "app/zdrovapplication.h"
#include "backup/zdrovsecuritydocstatemgr.h"
#include "cloud/files/zdrovcloudfilesstatusmgr.h"
#include "cloud/service/zdrovcloudsvrproxy.h"
#include "docpages/subpage/zdrovardosubpage.h"
#include "dozovov/core/edition.h"
#include "dozovov/theme/zdrawhelper.h"
#include "os/namedmutex.h"
#include "os/paths.h"
#include "tablookswitches.h"
#include "util/account/zdrovaccountutil.h"
#include "util/settings/zdrovutils.h"
#include "zrt/zcmc.h"

#include <QPropertyAnimation>
#include <QTimer>
#include <QWidget>

namespace {

// With FadeMs this makes five seconds from the success icon to the resting one: 4000 ms shown and
// 1000 ms fading.
constexpr int SuccessShownMs = 4000;
constexpr int FadeMs = 1000;
constexpr int TurnMs = 1000;
/// With this error code an idle record says nothing about the file.
constexpr int NoStateError = -2;
// Tested as a bit: a policy value of 3 hides the mark, a value of 1 does not.
constexpr int PolicyHidesSecurityMark = 0x2;
constexpr quint64 NormalSecControl = 0x1;
constexpr char ErrorIcon[] = "Tab_CloudFileStateError";

bool isXaSource()
{
    return zrt::zcmc::boolValue("IconConfig", "isXaSource");
}

// May be null, so callers test the result before using it.
ZDrovCloudFilesStatusMgr *statusMgr()
{
    return drovApp ? drovApp->cloudFilesStatusMgr() : nullptr;
}

} // namespace

QString ZDrovArdoTabDelegate::pathKey() const
{
    // Empty once the page is gone, which callers take as having no file.
    return m_subPage ? os::pathKey(m_subPage->getDocPath()) : QString();
}

bool ZDrovArdoTabDelegate::isOwnPath(const QString &path) const
{
    // Both paths go through os::pathKey(), so they are compared in the same form. The test of
    // m_subPage comes first because an empty path could otherwise equal the empty key of a page
    // that is gone.
    return m_subPage && os::pathKey(path) == pathKey();
}

bool ZDrovArdoTabDelegate::isFading() const
{
    return m_fade && m_fade->state() == QAbstractAnimation::Running;
}

bool ZDrovArdoTabDelegate::isOffline() const
{
    const QString key = pathKey();
    return !key.isEmpty() && statusMgr() && statusMgr()->isOfflineDocument(key);
}

bool ZDrovArdoTabDelegate::hasSecureBackupProblem() const
{
    const auto *states = m_subPage ? drovApp->securityDocStateMgr() : nullptr;
    // Any text in "state" counts as a problem. A document without an entry gives an empty map and
    // so an empty string, which means no problem.
    return states && !states->get().value(pathKey()).toMap().value("state").toString().isEmpty();
}

QString ZDrovArdoTabDelegate::onForm(const char *name) const
{
    // "Tab_Local" becomes "Tab_Local-on" on the checked tab. The form is fixed when the name is
    // made, so checking the tab shows up only when the icon is set again.
    return QLatin1String(name) + QLatin1String(isTabChecked() ? "-on" : "");
}

QString ZDrovArdoTabDelegate::windowIconName() const
{
    return m_subPage ? m_subPage->windowStateIcon() : QString();
}

// The first match wins: authentication, then security or secrecy, then security control, then
// encryption. Under Policy::Apply the deployment may hide the security mark, but a secrecy
// document keeps it, and a hidden security document can still match the later tests.
QString ZDrovArdoTabDelegate::protectionIconName(Policy policy) const
{
    if (!m_subPage)
        return {};
    if (m_subPage->isAuthenticated())
        return onForm("Tab_StateAuthenticatedIcon");

    const bool hideSecurity =
        policy == Policy::Apply && (zrt::zcmc::intValue("V4SecurityDocPolicy", "value") & PolicyHidesSecurityMark);
    const bool normalControl = m_subPage->getSecControlType() & NormalSecControl;
    if ((m_subPage->isSecurityDoc() && !hideSecurity) || m_subPage->isSecrecyDoc()) {
        static const bool v7 = dozovov::isSupported(dozovov::FeatureV7Cloud);
        if (!v7)
            return onForm("Tab_StatePermissionsProtection_sec");
        return onForm(normalControl ? "Tab_StatePermissionsProtection_SecctrlAndSecEncrypt"
                                    : "Tab_StatePermissionsProtection_sec_v7");
    }
    if (m_subPage->isSeccontrolDoc())
        return onForm(normalControl ? "Tab_StatePermissionsProtection_NomalSecctrl"
                                    : "Tab_StatePermissionsProtection_secctrl");
    // With the security mark hidden, an encryption type made up of SecurityEncrypt alone gives no
    // mark, since masking it out leaves 0. A further bit in the type brings the mark back.
    if (m_subPage->isEncryted() && (!hideSecurity || (m_subPage->getEncrytType() & ~ZDrovArdoSubPage::SecurityEncrypt)))
        return onForm("Tab_StatePermissionsProtection");
    return {};
}

QString ZDrovArdoTabDelegate::documentFlagIconName(Policy policy) const
{
    // An icon named by the page itself wins over the protection marks.
    const QString name = windowIconName();
    return name.isEmpty() ? protectionIconName(policy) : name;
}

QString ZDrovArdoTabDelegate::localIconName() const
{
    return ZDrovUtils::usingFatTabBar() ? backupLocalIconName() : onForm("Tab_Local");
}

QString ZDrovArdoTabDelegate::backupLocalIconName() const
{
    // This pair of names ends in "_On" and not "-on", so onForm() cannot build it.
    return QLatin1String(isTabChecked() ? "FatTab_Local_On" : "FatTab_Local");
}

QString ZDrovArdoTabDelegate::cloudIconName(const QString &path) const
{
    const bool team = statusMgr() && statusMgr()->isTeamFile(os::pathKey(path));
    return onForm(team ? "people_double_zd" : "Tab_CloudFileCloud");
}

QString ZDrovArdoTabDelegate::failureIconName() const
{
    return isXaSource() ? onForm("Tab_SynFail") : ErrorIcon;
}

// The icon that stays after a success has faded. A synchronised cloud file without marks gets no
// icon, except with the isXaSource setting, where the cloud or team icon remains. The policy is
// ignored here, so marks that it hides in updateState() can show.
QString ZDrovArdoTabDelegate::restingIconName() const
{
    if (isOffline())
        return ErrorIcon;
    if (QString name = documentFlagIconName(Policy::Ignore); !name.isEmpty())
        return name;
    if (!statusMgr() || !statusMgr()->isCloudOrRoamingFile(pathKey()))
        return localIconName();
    return isXaSource() ? cloudIconName(pathKey()) : QString();
}

void ZDrovArdoTabDelegate::setStateIcon(const QString &name)
{
    // A document process may name an icon that the theme lacks.
    const bool usable = !name.isEmpty() && (name != windowIconName() || ZDrawHelper::hasIcon(name.section(';', 0, 0)));
    // Names chosen in this class are loaded without the check. For the page's name, the part
    // before the first semicolon must exist in the theme, so "a;b" is looked up as "a" but loaded
    // whole. An unusable name clears the icon.
    m_stateIcon = usable ? ZDrawHelper::loadIcon(name, this) : QIcon();
}

void ZDrovArdoTabDelegate::setOpaqueStateIcon(const QString &name)
{
    m_stateIconOpacity = 1.0;
    setStateIcon(name);
}

void ZDrovArdoTabDelegate::announce(const QString &name)
{
    // The icon is stored before the signal, so that receivers read the new one. The opacity is
    // left alone, unlike in announceOpaque().
    setStateIcon(name);
    emit stateIconChanged();
}

void ZDrovArdoTabDelegate::announceOpaque(const QString &name)
{
    m_stateIconOpacity = 1.0;
    announce(name);
}

void ZDrovArdoTabDelegate::updateState()
{
    // During a repair the spinning icon must stay; an announcement from here would replace it and
    // stop the spin.
    if (!m_subPage || (m_repairing && isLumoRepairShown()))
        return;

    const QString key = pathKey();
    if (!key.isEmpty()) {
        // The order sets the priority: a secure backup problem hides the offline error, which
        // hides the cloud and backup states. Without a status manager none of the later checks can
        // be made, and the icon stays as it was.
        if (hasSecureBackupProblem())
            return announce(onForm("Tab_SynFail"));
        const ZDrovCloudFilesStatusMgr *status = statusMgr();
        if (!status)
            return;
        if (isOffline())
            return announce(ErrorIcon);
        if (status->isCloudOrRoamingFile(key))
            return applyCloudFileState(status->getItemData(key), false);
        if (status->isBackupFile(key))
            return applyBackupState(status->getBackupItemData(key), false);
        m_cloudFileState = NoCloudFileState;
    }

    // Reached by documents that are neither in the cloud nor backed up, or have no path yet. Marks
    // come first; a document without a path or newly created gets no icon, and others get the
    // local one.
    if (const QString name = documentFlagIconName(Policy::Apply); !name.isEmpty())
        announceOpaque(name);
    else
        announce(key.isEmpty() || m_subPage->isNewCreate() ? QString() : localIconName());
}

void ZDrovArdoTabDelegate::applyCloudFileState(const Record &record, bool animate)
{
    if (hasSecureBackupProblem())
        return announce(onForm("Tab_SynFail"));
    // A deleted file arrives here with an empty record. The local icon is announced once;
    // DrawnAsLocal makes further such records do nothing until a cloud state is drawn again.
    if (!ZDrovCloudFilesStatusMgr::isCloudOrRoamingFile(record)) {
        if (isOffline())
            return announce(ErrorIcon);
        if (std::exchange(m_cloudIconState, DrawnAsLocal) != DrawnAsLocal) {
            m_cloudFileState = NoCloudFileState;
            announce(localIconName());
        }
        return;
    }

    // A missing or non-numeric value reads as 0, which is CloudIdle.
    const int state = record.value("fileState").toInt();
    m_cloudFileState = state;
    // The first state that the tab learns tells where the document stands, not that an upload has just ended: it shows
    // at rest, as it does when the tab is made after it came.
    const bool news = animate && m_cloudIconState != CloudUnknown;
    // Must follow the line that sets news, because it overwrites the old state which that line
    // reads. A repeated synchronised record clears an icon that is not fading, and repeatState()
    // may then put a mark in its place.
    if (std::exchange(m_cloudIconState, state) == state) {
        if (state == CloudSynchronised && !isFading() && !m_stateIcon.isNull())
            announce({});
        return repeatState(state == CloudServiceLost);
    }

    // State 0 with error code -2 is no success: the icon is cleared and finishStateChange() may
    // show a protection mark. State 0 with another code counts as synchronised.
    const bool stateless = state == CloudIdle && record.value("errorCode").toInt() == NoStateError;
    if (stateless) {
        setStateIcon({});
    } else if (state == CloudIdle || state == CloudSynchronised) {
        // Idle is stored as synchronised, so when state 2 follows state 0 it takes the repeat
        // branch above and does not show the success icon a second time. The delayed slot also
        // needs this value to start the fade.
        m_cloudIconState = CloudSynchronised;
        if (news)
            showSuccess(&ZDrovArdoTabDelegate::onDelayHideSucessStateIcon);
        else
            setOpaqueStateIcon(state == CloudIdle ? onForm("Tab_CloudFileCloud")
                                                  : cloudIconName(record.value("filePath")));
    } else if (state == CloudUploading) {
        setStateIcon(onForm("Tab_UpLoading"));
    } else if (state == CloudFailed) {
        setStateIcon(failureIconName());
    } else if (state == CloudWaiting) {
        setStateIcon(onForm("Tab_CloudFileCloud"));
    } else if (state == CloudServiceLost && isLumoRepairShown()) {
        // The lost service shows nothing at first; if the state is repeated and the service is
        // still not running, repeatState() shows the error icon.
        setStateIcon({});
    }
    finishStateChange(stateless);
}

void ZDrovArdoTabDelegate::applyBackupState(const Record &record, bool animate)
{
    if (hasSecureBackupProblem())
        return announce(onForm("Tab_SynFail"));

    const int state = record.value("backupState").toInt();
    // Works like the cloud branch, but a repeated backed-up state at rest shows the local icon
    // where the cloud one clears it.
    if (std::exchange(m_backupIconState, state) == state) {
        if (state == BackedUp && !isFading() && !m_stateIcon.isNull())
            announce(backupLocalIconName());
        return repeatState(state == BackupUploading && !isXaSource());
    }

    const bool stateless = state == BackupIdle && record.value("backupErrorCode").toInt() == NoStateError;
    if (stateless) {
        setStateIcon({});
    } else if (state == BackupIdle || state == BackedUp) {
        // As with the cloud state, a following BackedUp record counts as a repeat, and the delayed
        // slot finds the value it tests for.
        m_backupIconState = BackedUp;
        if (animate)
            showSuccess(&ZDrovArdoTabDelegate::onDelayHideBackupSucessStateIcon);
        else
            setOpaqueStateIcon(backupLocalIconName());
    } else if (state == BackupWaiting) {
        setStateIcon("Tab_CloudFileCloud");
    } else if (state == BackupFailed) {
        setStateIcon(failureIconName());
    } else if (state == BackupUploading) {
        setStateIcon("Tab_UpLoading");
    }
    finishStateChange(stateless);
}

/// A state that has been shown already gives way to the document's own marks.
void ZDrovArdoTabDelegate::repeatState(bool needsService)
{
    if (!m_subPage)
        return;
    // The service is asked whether it runs only if the document has no mark of its own and the
    // caller's state depends on it.
    const auto *service = drovApp->cloudService();
    if (const QString name = documentFlagIconName(Policy::Ignore); !name.isEmpty())
        announceOpaque(name);
    else if (needsService && isLumoRepairShown() && service && !service->checkLumoRunning())
        announceOpaque(ErrorIcon);
}

void ZDrovArdoTabDelegate::finishStateChange(bool withProtection)
{
    // The page's own icon replaces the one just set. Protection marks do so only for a record
    // without a state, so that an upload or failure stays visible on a protected document.
    const QString name = withProtection ? documentFlagIconName(Policy::Ignore) : windowIconName();
    if (!name.isEmpty())
        setOpaqueStateIcon(name);
    emit stateIconChanged();
}

void ZDrovArdoTabDelegate::onCloudFileDataChanged(const QString &path, const Record &record)
{
    // The manager reports changes of other files too, so the path decides whether this tab is
    // meant.
    if (isOwnPath(path))
        applyCloudFileState(record, true);
}

void ZDrovArdoTabDelegate::onCloudFileDataDeleted(const QString &path)
{
    // The empty record sends the file through the branch for files that are not in the cloud.
    onCloudFileDataChanged(path, {});
}

void ZDrovArdoTabDelegate::onBackupFileDataChaned(const QString &path, const Record &record)
{
    // The presence of the key is enough to drop the record, whatever its value.
    if (!record.contains("backupFromQuery") && isOwnPath(path))
        applyBackupState(record, true);
}

void ZDrovArdoTabDelegate::onNotifySecdocBackupState(const QString &path)
{
    if (isOwnPath(path))
        updateState();
}

void ZDrovArdoTabDelegate::onQueryDocInfoUpdated()
{
    // Both problems are tested before the marks, which would otherwise cover them; updateState()
    // keeps the same order.
    if (hasSecureBackupProblem())
        return announce(onForm("Tab_SynFail"));
    if (isOffline())
        return announce(ErrorIcon);
    const QString name = isFading() ? windowIconName() : documentFlagIconName(Policy::Apply);
    if (name.isEmpty())
        updateState();
    else
        announceOpaque(name);
}

void ZDrovArdoTabDelegate::showSuccess(Slot startFade)
{
    setStateIcon(onForm("Tab_SynSucess"));
    // The timer is not cancelled when the state changes, so the slot has to test the state itself.
    // With this as context, it does not fire after the delegate is destroyed.
    QTimer::singleShot(SuccessShownMs, this, startFade);
}

void ZDrovArdoTabDelegate::onDelayHideSucessStateIcon()
{
    // If a new upload began during the wait, the state is 1 and its icon must not be faded out.
    if (m_cloudIconState == CloudSynchronised)
        startFade(&ZDrovArdoTabDelegate::onAnimFinished);
}

void ZDrovArdoTabDelegate::onDelayHideBackupSucessStateIcon()
{
    if (m_backupIconState == BackedUp)
        startFade(&ZDrovArdoTabDelegate::onBackupAnimFinished);
}

void ZDrovArdoTabDelegate::startFade(Slot finished)
{
    if (!m_fade) {
        // The name must match the Q_PROPERTY of the class, through which the animation writes the
        // opacity. Halfway through, after 500 ms, it is 0.5.
        m_fade = new QPropertyAnimation(this, "stateIconOpacity", this);
        m_fade->setDuration(FadeMs);
        m_fade->setStartValue(1.0);
        m_fade->setEndValue(0.0);
        connect(m_fade, &QVariantAnimation::valueChanged, this, &ZDrovArdoTabDelegate::onAnimValueChange);
    }
    // The cloud and backup fades end in different slots, so the connection is made anew for each
    // fade. The unique connection keeps a second start during a fade from calling the slot twice.
    connect(m_fade, &QAbstractAnimation::finished, this, finished, Qt::UniqueConnection);
    m_fade->start();
}

void ZDrovArdoTabDelegate::onAnimFinished()
{
    // A state that changed during the fade has set its own icon, which must not be replaced by the
    // resting one.
    endFade(&ZDrovArdoTabDelegate::onAnimFinished, m_cloudIconState == CloudSynchronised);
}

void ZDrovArdoTabDelegate::onBackupAnimFinished()
{
    endFade(&ZDrovArdoTabDelegate::onBackupAnimFinished, m_backupIconState == BackedUp);
}

void ZDrovArdoTabDelegate::endFade(Slot finished, bool refresh)
{
    disconnect(m_fade, &QAbstractAnimation::finished, this, finished);
    // The fade ends at 0, so without this reset the next icon would be invisible.
    m_stateIconOpacity = 1.0;
    if (refresh)
        announce(restingIconName());
}

void ZDrovArdoTabDelegate::onAnimValueChange()
{
    if (host())
        host()->update();
}

// A repair's start shows the spinning icon; its end shows the finish icon if "repairSuccess" reads
// as true, or else the error icon, which also covers a missing entry. Files known not to be in the
// cloud are left out.
void ZDrovArdoTabDelegate::onNotifyLumoProcessRepairStatusChanged(bool repairing, const Record &info)
{
    if (!isLumoRepairShown())
        return;
    // A start is ignored if the cloud login mutex is present or the named mutex does not exist.
    // The end of a repair is not filtered, so m_repairing cannot stay set because of this test.
    if (repairing && (isCloudLoginMutexPresent() || !os::NamedMutex::exists("__#_ACCOUNTSDK_LOGINED_KEY_#__")))
        return;
    const bool local = m_subPage && statusMgr() && !statusMgr()->isCloudOrRoamingFile(pathKey());
    // Updated before the return for local files, so that a file which left the cloud during a
    // repair lets updateState() work again.
    m_repairing = repairing && !local;
    if (local)
        return;

    // Announcing an icon also stops the spin.
    if (!repairing)
        return announceOpaque(QVariant(info.value("repairSuccess")).toBool() ? "Tab_CloudFileStateFinish" : ErrorIcon);
    // No ordinary state equals CloudRepairing, so the next cloud record counts as a change and is
    // drawn anew.
    m_cloudFileState = m_cloudIconState = CloudRepairing;
    announceOpaque(onForm("Tab_CloudFileStateLoading"));
    // Must come after the announcement, whose signal would stop a spin that is already running.
    startSpin();
}

void ZDrovArdoTabDelegate::startSpin()
{
    if (!m_spin) {
        m_spin = new QPropertyAnimation(this, "stateIconRotateAngle", this);
        m_spin->setDuration(TurnMs);
        m_spin->setStartValue(0);
        m_spin->setEndValue(360);
        // Turns without end, once per second, so the angle is 90 after 250 ms.
        // onStateIconChanged() is what stops it.
        m_spin->setLoopCount(-1);
        connect(m_spin, &QVariantAnimation::valueChanged, this,
                &ZDrovArdoTabDelegate::onStateIconRotateAnimValueChange);
    }
    m_spin->start();
}

void ZDrovArdoTabDelegate::onStateIconChanged()
{
    if (!m_spin || m_spin->state() != QAbstractAnimation::Running)
        return;
    m_spin->stop();
    // Stopping leaves the angle where it was, so it is reset, or the new icon would be drawn
    // tilted. The call below repaints the host, as the stopped animation reports no further value.
    m_stateIconRotateAngle = 0;
    onStateIconRotateAnimValueChange();
}

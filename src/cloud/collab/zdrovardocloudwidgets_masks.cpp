/*
 * Creates, shows and closes the loading masks that cover a window during a switch, with m_masks
 * linking a window to its current mask. A mask is either prepared first and shown later, or
 * created and shown in one step. Closing reports how long it was visible, notifies the cloud
 * service in the face-to-face case and then hides it. The mask's signals lead back here:
 * beforeHide can bring up the stashed share window, and destroyed clears the map entry.
 */
#include "zdrovardocloudwidgets.h"

#include "app/zdrovapplication.h"
#include "cloud/service/zdrovcloudsvrproxy.h"
#include "dozovov/core/zxloggerlite.h"
#include "dozovov/stats/zdcinfoc.h"
#include "dozovov/window/zlitemainwindow.h"
#include "mainwindow/header/zdrovstandalonewindowheaderbar.h"
#include "mainwindow/masks/zdrovtogglemodeloadingmask.h"
#include "mainwindow/zdrovmainwindow.h"
#include "util/system/zdrovwindowtool.h"

#include <QMetaEnum>

namespace {

constexpr char LogTag[] = "ZArdoCloudWidgets";
constexpr char MaskStatisticsEvent[] = "share_file_cooperater_loadingmask";

void log(const QString &line)
{
    ZxLoggerLite::writeInfo(LogTag, line);
}

// The window manager's frame is the mask's own, so a top-level window gives its frame's rectangle.
QRect maskGeometry(const QWidget *window)
{
    return window->isWindow() ? window->frameGeometry() : window->geometry();
}

template <typename Enum>
QString enumeratorName(Enum value)
{
    // The enumerator's own name becomes the text, so PcToWeb gives "PcToWeb", and renaming one
    // changes what is reported. A value outside the enumeration gives an empty text.
    return QString::fromLatin1(QMetaEnum::fromType<Enum>().valueToKey(value));
}

} // namespace

QString ZDrovArdoCloudWidgets::closeMaskReasonName(CloseMaskReason reason)
{
    return enumeratorName(reason);
}

bool ZDrovArdoCloudWidgets::isFaceToFace() const
{
    return m_switchContext.value("subSource").toString().contains("facetoface", Qt::CaseInsensitive);
}

QWidget *ZDrovArdoCloudWidgets::findToggleModeLoadingMask(QWidget *window) const
{
    return m_masks.value(window);
}

QWidget *ZDrovArdoCloudWidgets::createToggleModeLoadingMask(QWidget *window)
{
    // deleteLater() lets the old mask die after the new one is in the map. onMaskDestory()
    // compares masks and not windows, so the late signal does not remove the new entry.
    if (ZDrovToggleModeLoadingMask *old = m_masks.take(window))
        old->deleteLater();
    auto *mask = new ZDrovToggleModeLoadingMask(window);
    m_masks.insert(window, mask);
    connect(mask, &ZDrovToggleModeLoadingMask::beforeHide, this, &ZDrovArdoCloudWidgets::onMaskBeforeHide);
    connect(mask, &QObject::destroyed, this, &ZDrovArdoCloudWidgets::onMaskDestory);
    return mask;
}

QWidget *ZDrovArdoCloudWidgets::prepareToggleModeLoadingMask(QWidget *window, const QVariantMap &parameters,
                                                             std::function<void()> ready)
{
    if (!window)
        return nullptr;
    // Must be stored before isFaceToFace() is asked below, which reads it. It stays until the next
    // prepare, and closing the mask uses it again.
    m_switchContext = parameters;
    log("prepareToggleModeLoadingMask");
    auto *mask = static_cast<ZDrovToggleModeLoadingMask *>(createToggleModeLoadingMask(window));
    mask->setGeometry(maskGeometry(window));
    mask->prepare(std::move(ready));
    mask->updateTipText(m_switchType, isFaceToFace() ? tr("enter face to face") : QString());
    mask->setProperty("token", QVariant());
    return mask;
}

void ZDrovArdoCloudWidgets::showMask(QWidget *window, ZDrovToggleModeLoadingMask *mask)
{
    // Measured again because the window may have moved or been resized since the mask was
    // prepared.
    mask->setGeometry(maskGeometry(window));
    mask->setDelayShow(true);
    mask->delayedHide();
    mask->showMask();
    ZDrovWindowTool::bringToFront(mask);
    m_maskShownTimer.restart();
}

void ZDrovArdoCloudWidgets::showExistToggleModeLoadingMask(QWidget *window)
{
    if (!window)
        return;
    log("showExistToggleModeLoadingMask");
    // Reuses the prepared mask with its tip and ready callback, whereas
    // showToggleModeLoadingMask() replaces the mask with a new one that has neither set here.
    if (ZDrovToggleModeLoadingMask *mask = m_masks.value(window))
        showMask(window, mask);
}

void ZDrovArdoCloudWidgets::showToggleModeLoadingMask(QWidget *window)
{
    if (!window)
        return;
    log("showToggleModeLoadingMask");
    showMask(window, static_cast<ZDrovToggleModeLoadingMask *>(createToggleModeLoadingMask(window)));
}

void ZDrovArdoCloudWidgets::activateToggleModeLoadingMask(QWidget *window)
{
    if (!window)
        return;
    log("activateToggleModeLoadingMask");
    ZDrovToggleModeLoadingMask *mask = m_masks.value(window);
    // Raises a mask that is visible already; a prepared but hidden one stays hidden.
    if (mask && mask->isVisible()) {
        ZDrovWindowTool::bringToFront(mask);
        log("activateToggleModeLoadingMask activateWindow");
    }
}

void ZDrovArdoCloudWidgets::closeToggleModeLoadingMask(QWidget *window, CloseMaskReason reason, const QString &error,
                                                       bool status)
{
    log(QString("closeToggleModeLoadingMask %1").arg(int(reason)));
    ZDrovToggleModeLoadingMask *mask = m_masks.value(window);
    if (!mask)
        return;
    log(QString("closeToggleModeLoadingMask real %1").arg(int(reason)));
    // Read before the mask is hidden, since both the statistics and the face-to-face notice are
    // meant for a mask that the user saw.
    const bool shown = mask->isMaskShowing();
    if (shown && drovApp && drovApp->getDcInfo()) {
        ZDcFields fields{
            {"mask_show_time", QString::number(m_maskShownTimer.isValid() ? m_maskShownTimer.elapsed() : 0)},
            {"error_msg", error},
            {"reason", closeMaskReasonName(reason)},
            {"switchtype", enumeratorName(m_switchType)},
        };
        if (m_webLoadStartTime.isValid()) {
            fields.insert("web_load_elapsed_time",
                          QString::number(m_webLoadStartTime.msecsTo(QDateTime::currentDateTime())));
            // The start time serves one report; left in place, it would be counted again for the
            // next mask.
            m_webLoadStartTime = QDateTime();
        }
        drovApp->getDcInfo()->postGeneralEvent(MaskStatisticsEvent, fields, ZDcProbability::All);
    }
    ZDrovCloudSvrProxy *cloud = drovApp ? drovApp->cloudService() : nullptr;
    if (isFaceToFace() && cloud && shown) {
        // Works on a copy, so the close details do not end up in m_switchContext.
        QVariantMap info = m_switchContext;
        info.insert("reason", int(reason));
        info.insert("errorMsg", error);
        info.insert("status", status);
        emit cloud->signal_faceNotify("hideLoadingMask", info);
    }
    // Runs for a mask that was not showing as well. It comes last because onMaskBeforeHide() may
    // reset m_switchType, which the statistics above still need.
    mask->hideLoadingMask(closeMaskReasonName(reason));
}

void ZDrovArdoCloudWidgets::onShareWindowWebPageLoadFinished(ZLiteMainWindow *window)
{
    log("onShareWindowWebPageLoadFinished");
    // The map is keyed by QWidget pointers, hence the conversion before the lookup.
    QWidget *widget = window;
    ZDrovToggleModeLoadingMask *mask = m_masks.value(widget);
    if (mask && mask->isMaskShowing())
        closeToggleModeLoadingMask(widget, ShareWindow, QString(), true);
}

void ZDrovArdoCloudWidgets::onMaskBeforeHide()
{
    if (m_switchType != PcToWeb)
        return;
    // With a standalone window pending, the stash and the switch type are left for
    // onMainWindowAdded() to deal with.
    if (m_pendingWindow && qobject_cast<ZDrovStandaloneWindowHeaderbar *>(m_pendingWindow->headerBar()))
        return;
    showStashedShareWindow();
    m_switchType = NoType;
}

void ZDrovArdoCloudWidgets::onMaskDestory(QObject *mask)
{
    // QObject emits destroyed from its own destructor, when the mask part is already gone, so the
    // pointer may be compared but not used as a mask.
    for (auto entry = m_masks.begin(); entry != m_masks.end();) {
        if (entry.value() == mask)
            entry = m_masks.erase(entry);
        else
            ++entry;
    }
}

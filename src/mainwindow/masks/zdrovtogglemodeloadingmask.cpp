/*
 * Covers a main window with a picture of itself, a dark layer and a tip while it is busy, and
 * keeps input from it meanwhile. prepare() takes the picture, possibly asynchronously, so a caller
 * who wants it shown waits for the callback before showing the mask. Showing locks the window and
 * fades the dark layer in; hideLoadingMask(), called directly or by the timer, fades the mask out
 * and closes it. The unlocking hangs on the hide event and the destructor, so it does not depend
 * on how the mask goes.
 */
#include "zdrovtogglemodeloadingmask.h"

#include "zdrovtogglemodeloadingtip.h"

#include "app/zdrovapplication.h"
#include "backup/thumbnail/zdrovthumbnailmgr.h"
#include "dockpanel/utility/zdrovdockpanelutility.h"
#include "dozovov/core/zxloggerlite.h"
#include "dozovov/theme/zlitestyle.h"
#include "dozovov/theme/zuiopt.h"
#include "mainwindow/commands/zdrovshortcuts.h"
#include "mainwindow/window/zdrovcentralarea.h"
#include "mainwindow/zdrovmainwindow.h"
#include "os/x11/windowlock.h"
#include "pages/model/zdrovpage.h"
#include "pages/model/zdrovsubpages.h"
#include "startup/core/zdrovstartup.h"
#include "zrt/zcmc.h"

#include <QPainter>

namespace {

constexpr char LogTag[] = "zdrovane";
constexpr char MaskOpacity[] = "maskOpacity";
constexpr char MaskOpacityForShow[] = "maskOpacityForShow";
constexpr int ShowDelayMs = 120;
// 128 of 255, about half opaque once the fade-in is done.
constexpr int MaskAlpha = 128;
constexpr int DefaultDelayHideMs = 10000;
constexpr int FadeMs = 300;
constexpr int TipMargin = 12;
constexpr QSize TipSize(360, 277);

void log(const QString &line)
{
    ZxLoggerLite::writeInfo(LogTag, line);
}

bool isCommonLoadingWidgetMask()
{
    return zrt::zcmc::support("CommonLoadingWidgetMask");
}

} // namespace

ZDrovToggleModeLoadingMask::ZDrovToggleModeLoadingMask(QWidget *parent)
    : ZLiteMaskWidget(parent, ShowDelayMs)
    , m_tip(nullptr)
{
    // Two separate fades: the first drives the opacity of the whole mask window when it goes, the
    // second just the dark layer when it comes.
    addMorphProperty(MaskOpacity, RestsAtOne);
    addMorphProperty(MaskOpacityForShow, RestsAtZero);
    setMaskColor(QColor(0, 0, 0, MaskAlpha));
    setAttribute(Qt::WA_TranslucentBackground);
    // Makes the mask a top-level window despite its parent, so its geometry is in screen
    // coordinates and setWindowOpacity() can work on it.
    setWindowFlags(Qt::FramelessWindowHint | Qt::Tool);
    m_tip = new ZDrovToggleModeLoadingTip(this);
    m_tip->setProperty("qtspyName", "DrovToggleModeLoadingTip");
    m_delayHideTimer.setSingleShot(true);
    m_delayHideTimer.setInterval(DefaultDelayHideMs);
    connect(&m_delayHideTimer, &QTimer::timeout, this, &ZDrovToggleModeLoadingMask::onTimeoutDelayHide);
}

// A mask that goes while it shows, replaced by a newer one or with its window, gives back what it took.
ZDrovToggleModeLoadingMask::~ZDrovToggleModeLoadingMask()
{
    // When the QWidget destructor hides the widget, this class's part has already gone and its
    // hideEvent() would not run, so the lock is released here.
    unlockWindow(relativeMainWindow());
}

ZDrovMainWindow *ZDrovToggleModeLoadingMask::relativeMainWindow() const
{
    return ZDrovApplication::findRelativeDrovMainWindow(this);
}

// Failures also lead to done(), so the caller is not left waiting; the snapshot then stays as it
// was. The callback can run before prepare() returns or later, even after the mask has been
// destroyed, so it must not count on the mask.
void ZDrovToggleModeLoadingMask::prepare(std::function<void()> done)
{
    auto *window = qobject_cast<ZDrovMainWindow *>(parentWidget());
    ZDrovCentralArea *area = window ? window->centralArea() : nullptr;
    if (!area) {
        log("ZDrovToggleModeLoadingMask::prepare mw null");
        done();
        return;
    }
    ZDrovPage *page = area->currentPage();
    if (!page) {
        log("ZDrovToggleModeLoadingMask::prepare pPage null");
        done();
        return;
    }
    ZDrovSubPages *subPages = page->subPages();
    if (!subPages) {
        log("ZDrovToggleModeLoadingMask::prepare pSubPages null");
        done();
        return;
    }
    ZDrovSubPage *subPage = subPages->currentSubPage();
    if (!subPage) {
        log("ZDrovToggleModeLoadingMask::prepare pSubPage null");
        done();
        return;
    }
    const ZDrovStartup *startup = drovApp ? drovApp->startupInfo() : nullptr;
    // Where the document image goes in the window's picture: a page 80 pixels below the window's
    // top left corner gives (0, 80).
    if (!startup || !startup->isIndependentMode())
        m_documentPosition = page->mapTo(window, QPoint(0, 0));

    // A page that no native window shows is in the window's own picture already; asking for its window would give it
    // one, which the display then shows blank.
    if (!ZDrovThumbnailMgr::shownSubpageWnd(subPage)) {
        m_snapshot = windowPicture(window, QImage());
        log("ZDrovToggleModeLoadingMask::prepare finish");
        done();
        return;
    }
    // The image may arrive after the mask or the window has gone, so both are held by guarded
    // pointers and checked.
    const QPointer<ZDrovToggleModeLoadingMask> self(this);
    const QPointer<ZDrovMainWindow> target(window);
    drovApp->getThumbnailMgr()->requestThumbnail(
        subPage,
        [self, target, done](const QImage &image) {
            if (!self) {
                log("ZDrovToggleModeLoadingMask::prepare spThis null");
            } else if (!target) {
                log("ZDrovToggleModeLoadingMask::prepare spMw null");
            } else if (image.isNull()) {
                log("ZDrovToggleModeLoadingMask::prepare img null");
            } else {
                self->m_snapshot = self->windowPicture(target, image);
                log("ZDrovToggleModeLoadingMask::prepare finish");
            }
            done();
        },
        true);
}

// grab() renders Qt's widgets but not what native child windows show, so the document and then the
// dock are painted over it. A null document image skips the first step.
QPixmap ZDrovToggleModeLoadingMask::windowPicture(ZDrovMainWindow *window, const QImage &document) const
{
    QPixmap picture = window->grab();
    QPainter painter(&picture);
    if (!document.isNull())
        painter.drawImage(m_documentPosition, document);
    const ZDrovDockPanelUtility *dock = window->getDockPanelUtility();
    const QRect dockRect = dock ? dock->getDockContainerGeometry() : QRect();
    if (dockRect.isValid()) {
        const QPixmap dockPicture = dock->grabDockContainerPixmap();
        // Drawing into dockRect scales the picture if its size differs.
        if (!dockPicture.isNull())
            painter.drawPixmap(dockRect, dockPicture);
    }
    return picture;
}

void ZDrovToggleModeLoadingMask::updateTipText(int mode, const QString &text)
{
    if (m_tip && m_tip->ringGroup())
        m_tip->updateTipText(mode, text);
}

QString ZDrovToggleModeLoadingMask::tipText() const
{
    return m_tip ? m_tip->tipText() : QString();
}

void ZDrovToggleModeLoadingMask::delayedHide()
{
    log("ZDrovToggleModeLoadingMask::delayedHide hideLoadingMask");
    // Starting a running timer begins its wait again, so repeated calls put the hiding off.
    m_delayHideTimer.start();
}

void ZDrovToggleModeLoadingMask::setDelayHideInterval(const int &milliseconds)
{
    m_delayHideTimer.setInterval(milliseconds);
}

void ZDrovToggleModeLoadingMask::onTimeoutDelayHide()
{
    // Emitted first, so listeners hear of the timeout before hiding begins.
    emit timeout();
    hideLoadingMask("timeout");
}

void ZDrovToggleModeLoadingMask::hideLoadingMask(const QString &reason)
{
    // A mask that is not showing emits no beforeHide() and starts no fade, so repeated calls do no
    // harm.
    if (!isMaskShowing())
        return;
    emit beforeHide(reason);
    m_delayHideTimer.stop();
    log("ZDrovToggleModeLoadingMask::hideLoadingMask ");
    // With the picture dropped and the mask repainted at once, the fade reveals the live window
    // instead of the old image.
    m_snapshot = QPixmap();
    repaint();
    if (m_tip)
        m_tip->hide();
    const QPointer<ZDrovToggleModeLoadingMask> self(this);
    // Lasts 300 ms when CommonLoadingWidgetMask is supported, otherwise 0. The window stays locked
    // until the mask is hidden at the end, and the guard covers a mask destroyed during the fade.
    runMorphBackward(MaskOpacity,
                     ZMorphOption(isCommonLoadingWidgetMask() ? FadeMs : 0, QEasingCurve::Linear, false, [self] {
                         if (!self)
                             return;
                         self->hideMask();
                         self->close();
                     }));
}

void ZDrovToggleModeLoadingMask::lockWindow(ZDrovMainWindow *window)
{
    if (!window)
        return;
    // The locked window is remembered, so it is disabled once and the same one is enabled again
    // later.
    if (window->centralArea() && !m_lockedWindow) {
        os::setWindowEnabled(window->winId(), false);
        m_lockedWindow = window;
    }
    ZDrovShortcuts *shortcuts = window->shortcuts();
    // Shortcuts that were already off are not marked, so unlockWindow() does not turn them on. A
    // second call finds them off and leaves the mark from the first.
    if (shortcuts && shortcuts->isEnableShortcuts()) {
        shortcuts->setEnableShortcuts(false);
        m_savedShortcutState = 1;
    }
}

// Both marks are cleared after use, so the destructor's call after a hide event changes nothing.
void ZDrovToggleModeLoadingMask::unlockWindow(ZDrovMainWindow *window)
{
    if (m_savedShortcutState == 1 && window) {
        if (ZDrovShortcuts *shortcuts = window->shortcuts())
            shortcuts->setEnableShortcuts(true);
        m_savedShortcutState = -1;
    }
    // Uses the remembered window, not the argument, so it works with a null argument too; if that
    // window was destroyed, the guarded pointer is null.
    if (m_lockedWindow) {
        os::setWindowEnabled(m_lockedWindow->winId(), true);
        m_lockedWindow.clear();
    }
}

void ZDrovToggleModeLoadingMask::layOutTip()
{
    if (!m_tip)
        return;
    const QRect centred = zuiopt::calcCenterRect(rect(), ZLiteStyle::dpiScaledSize(TipSize));
    // The mask either keeps covering its whole area with the tip centred in it, or shrinks to the
    // tip's size.
    if (isCommonLoadingWidgetMask()) {
        m_tip->setGeometry(centred);
    } else {
        // Unscaled, a 1000 x 677 mask at (100, 50) has its centred rectangle at (320, 200), so it
        // becomes 360 x 277 at (420, 250). The tip gets (-12, -12) and 384 x 301, so its outer 12
        // pixels are cut off by the mask's edges. A mask already shrunk stays put, since its
        // centred rectangle starts at (0, 0).
        setGeometry(QRect(geometry().topLeft() + centred.topLeft(), centred.size()));
        const int margin = ZLiteStyle::scaled(TipMargin);
        m_tip->setGeometry(-margin, -margin, centred.width() + 2 * margin, centred.height() + 2 * margin);
    }
}

// The mask takes its place before it is mapped, so that no part of the window is covered for nothing.
void ZDrovToggleModeLoadingMask::setVisible(bool visible)
{
    if (visible && !isVisible())
        layOutTip();
    ZLiteMaskWidget::setVisible(visible);
}

void ZDrovToggleModeLoadingMask::showEvent(QShowEvent *event)
{
    lockWindow(relativeMainWindow());
    if (m_tip)
        m_tip->show();
    // An earlier hide has faded the mask window out, so it is made opaque again at once; otherwise
    // a mask shown a second time would stay unseen.
    forceMorphProgress(MaskOpacity, 1.0);
    forceMorphProgress(MaskOpacityForShow, 0.0);
    runMorphForward(MaskOpacityForShow, ZMorphOption(FadeMs, QEasingCurve::Linear, false));
    ZLiteMaskWidget::showEvent(event);
}

void ZDrovToggleModeLoadingMask::hideEvent(QHideEvent *event)
{
    // Closing the mask without hideLoadingMask() comes through here too, and frees the window.
    unlockWindow(relativeMainWindow());
    ZLiteMaskWidget::hideEvent(event);
}

void ZDrovToggleModeLoadingMask::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (!m_snapshot.isNull())
        painter.drawPixmap(0, 0, m_snapshot);
    QColor colour = maskColor();
    // Halfway through the fade-in, 0.5 of the mask's alpha of about 0.5 gives about 0.25. The
    // picture beneath is drawn at full strength from the start.
    colour.setAlphaF(colour.alphaF() * m_overlayFactor);
    painter.fillRect(rect(), colour);
}

void ZDrovToggleModeLoadingMask::updateForMorphing(const QStringList &names)
{
    if (names.contains(QLatin1String(MaskOpacity)))
        setWindowOpacity(morphValue(MaskOpacity));
    if (names.contains(QLatin1String(MaskOpacityForShow))) {
        // Kept for the next paintEvent(), which update() schedules; the opacity above needs no
        // repaint.
        m_overlayFactor = morphValue(MaskOpacityForShow);
        update();
    }
}

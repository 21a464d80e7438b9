/*
 * Makes the two pictures that the taskbar asks for, the thumbnail and the full-size preview, out
 * of one kept snapshot. grabWindow() fills m_snapshot either at once with a placeholder or through
 * requestSnapshot(), whose callback may store the picture later. Both senders therefore ask for a
 * snapshot when there is none, and then work with whatever m_snapshot holds. The header stays out
 * of the pictures, so contentRect() serves both to crop them and to place the preview.
 */
#include "zdrovtaskbartabwin.h"

#include "app/zdrovapplication.h"
#include "backup/thumbnail/zdrovthumbnailmgr.h"
#include "diagnostics/trace/zperfscope.h"
#include "dockpanel/utility/zdrovdockpanelutility.h"
#include "docpages/page/zdrovardopage.h"
#include "dozovov/theme/zdrawhelper.h"
#include "dozovov/theme/zlitestyle.h"
#include "izdrovtaskbar.h"
#include "mainwindow/header/zdrovheaderbarbase.h"
#include "mainwindow/window/zdrovcentralarea.h"
#include "mainwindow/zdrovmainwindow.h"
#include "os/x11/windows.h"
#include "pages/model/zdrovsubpage.h"
#include "tabs/tab/zdrovtab.h"
#include "util/settings/log.h"
#include "zdrovtaskbarregister.h"
#include "zrt/zcc.h"

#include <QFileInfo>
#include <QPainter>

namespace {

// Lengths at 100 % scaling; each is scaled where it is used.
constexpr QSize PlaceholderIconSize(200, 200);
constexpr int BadgeSide = 22;
constexpr int BadgeMargin = 8;

// The setting is read once, so a change to it takes effect only in the next run.
bool previewUsesFrameSize()
{
    static const bool on = readTaskbarAppSetting("taskbar_preview_use_framesize", true).toBool();
    return on;
}

/// The part of the window below its header.
QRect contentRect(const ZDrovMainWindow *window)
{
    // A hidden header takes no room. A 1000x740 window with a visible header of 40 gives 1000x700
    // at (0, 40).
    const ZDrovHeaderBarBase *header = window->headerBar();
    return window->rect().adjusted(0, header && header->isVisible() ? header->height() : 0, 0, 0);
}

// Never enlarges: 1600x800 in a box of 200x120 becomes 200x100, while a picture that fits, or a
// null one, comes back as it is.
QImage shrunkToFit(const QImage &image, const QSize &box)
{
    const bool fits = image.width() <= box.width() && image.height() <= box.height();
    return fits ? image : image.scaled(box, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

QImage filled(const QSize &size, const QColor &color)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(color);
    return image;
}

// The canvas is taken by value, so the caller's image stays as it was. A null canvas is skipped
// because QPainter cannot paint on it. The temporary painter ends with its statement, before the
// canvas is returned.
QImage overlaid(QImage canvas, const QImage &image, const QPoint &at)
{
    if (!canvas.isNull())
        QPainter(&canvas).drawImage(at, image);
    return canvas;
}

QImage centredOn(const QImage &canvas, const QImage &image)
{
    // A 200x100 picture on a 200x120 canvas goes to (0, 10).
    const QSize offset = (canvas.size() - image.size()) / 2.0;
    return overlaid(canvas, image, {offset.width(), offset.height()});
}

// Needs a tab that has a subpage; grabWindow() checks that before it asks for a placeholder.
QIcon placeholderIcon(const ZDrovTab *tab)
{
    const ZDrovSubPage *subPage = tab->subPage();
    if (!ZDrovPage::isDocumentPage(subPage->pageType()))
        return ZDrawHelper::loadIcon("taskbar_thumb_browser");

    QIcon icon;
    // A suffix with a colon, such as "v2:3" in the title "notes.v2:3", is not taken for a file
    // type.
    if (const QFileInfo title(tab->titleText()); !title.suffix().isEmpty() && !title.suffix().contains(':'))
        icon = ZDrawHelper::loadIcon(title, false, false);
    if (const auto *page = qobject_cast<const ZDrovArdoPage *>(subPage->page()); page && icon.isNull())
        icon = ZDrawHelper::loadIcon(QFileInfo(page->getDefaultPageTitle()), false, false);
    return icon;
}

QImage placeholder(const ZDrovTab *tab, const QSize &size)
{
    const QImage icon = placeholderIcon(tab).pixmap(ZLiteStyle::dpiScaledSize(PlaceholderIconSize)).toImage();
    // The white goes underneath first, because RGB16 has no alpha channel for the icon's
    // transparent parts.
    return centredOn(filled(size, Qt::white), shrunkToFit(icon, size)).convertToFormat(QImage::Format_RGB16);
}

QImage withCurrentBadge(const QImage &image)
{
    // At 100 % scaling the badge starts 22 + 8 = 30 pixels from the right and bottom edges, so on
    // a 200x100 picture it is drawn at (170, 70).
    const int side = ZLiteStyle::scaled(BadgeSide);
    const int inset = side + ZLiteStyle::scaled(BadgeMargin);
    return overlaid(image, ZDrawHelper::loadIcon("success_normal_zd").pixmap(side).toImage(),
                    {image.width() - inset, image.height() - inset});
}

/// Fits a snapshot into the room that the dock panels leave now; their own area stays transparent.
QImage besideDockPanels(const QImage &image, const ZDrovMainWindow *window, const QSize &target, double scale)
{
    static const bool enabled = ZCCCommonSettings().value("taskBarPreviewFixEnabled", true).toBool();
    const ZDrovDockPanelUtility *dock = window->getDockPanelUtility();
    if (!enabled || !dock)
        return image;

    const int dockWidth =
        dock->getDockContainerAreaWidth() + window->style()->pixelMetric(QStyle::PM_DockWidgetSeparatorExtent);
    const QSize besideDock = target - QSize(dockWidth, 0);
    // The width follows the central area, brought to the preview's scale; without a central area
    // it is what the dock leaves.
    QSize available = besideDock;
    if (const ZDrovCentralArea *area = window->centralArea())
        available.setWidth(int(area->width() * scale));
    if (image.size() == besideDock && available == besideDock)
        return image;

    // With a target of 1200x700, a dock of 300 including its separator and a central area 900 wide
    // at scale 1, a 1200x700 snapshot shrinks to 900x525 at the top. The base colour fills the 175
    // rows below it, and the 300 columns on the right stay transparent.
    const QImage scaled = image.scaled(available, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QRect place = scaled.rect();
    place.moveCenter(QRect(0, 0, qMax(0, window->width() - dockWidth), target.height()).center());
    const QColor base = ZDrawHelper::getColorFromTheme("CommonThemePalette", "zd-color-background-base",
                                                       ZDrawHelper::isDarkSkin() ? Qt::black : Qt::white);
    return overlaid(filled(target, Qt::transparent), overlaid(filled(available, base), scaled, {place.left(), 0}), {});
}

} // namespace

QSize ZDrovTaskbarTabWin::windowFrameSize(ZDrovMainWindow *window)
{
    // internalWinId() does not create a native window, as winId() would.
    const QRect frame = window && previewUsesFrameSize() ? os::windowGeometry(window->internalWinId()) : QRect();
    return frame.isValid() ? frame.size() : QSize();
}

ZDrovMainWindow *ZDrovTaskbarTabWin::previewedWindow() const
{
    return m_tab && m_tab->getTaskBarProxyTabWin() ? mainWindow() : nullptr;
}

void ZDrovTaskbarTabWin::grabWindow(bool invalidate, bool acceptCached)
{
    ZDrovMainWindow *window = mainWindow();
    if (!window || !m_tab->subPage())
        return;
    const bool onScreen = !window->isMinimized() && !isBehind(window);
    // A minimized window that already has a snapshot takes neither branch and keeps the old
    // picture.
    if (!m_tab->subPage()->isOpened() || (!onScreen && m_snapshot.isNull()))
        m_snapshot = placeholder(m_tab, contentRect(window).size());
    else if (!window->isMinimized())
        requestSnapshot(window, !acceptCached);
    if (invalidate)
        invalidateIconicBitmaps();
}

void ZDrovTaskbarTabWin::requestSnapshot(ZDrovMainWindow *window, bool force)
{
    ZPerfScope perf("ZDrovTaskbarTabWin::grabWindow");
    // The callback may run after the tab or the window is gone, hence the guarded pointers. A null
    // picture leaves the previous snapshot in place.
    const auto receive = [self = QPointer(this), window = QPointer(window)](const QImage &image) {
        if (!self || image.isNull())
            return;
        // In shell-less mode the picture is of the whole window.
        const bool withHeader = window && drovApp->isDrovShelllessMode();
        self->m_snapshot = (withHeader ? image.copy(contentRect(window)) : image).convertToFormat(QImage::Format_RGB16);
    };
    drovApp->getThumbnailMgr()->requestThumbnail(m_tab->subPage(), receive, force);
}

void ZDrovTaskbarTabWin::onSendThumbnail(int maxWidth, int maxHeight)
{
    const ZDrovMainWindow *window = previewedWindow();
    if (!window)
        return;
    // The current tab of a window that is not minimized is taken anew on each request, as its
    // content may have changed; the others reuse their snapshot.
    if (m_snapshot.isNull() || (isCurrentTab() && !window->isMinimized()))
        grabWindow(false, false);

    const QSize box(maxWidth, maxHeight);
    const QImage image = m_snapshot.isNull() ? QImage() : shrunkToFit(m_snapshot, box);
    // The badge is added after the shrinking, so it keeps its size whatever the window's size.
    // Without a snapshot the taskbar still gets a transparent picture of the full box.
    const QImage thumbnail = centredOn(filled(box, Qt::transparent), isCurrentTab() ? withCurrentBadge(image) : image);
    if (!IZDrovTaskbar::instance().setTabThumbnail(this, thumbnail)) {
        writeLogWarning(QString("dwmSetIconicThumbnail failed, width: %1, height: %2").arg(maxWidth).arg(maxHeight),
                        "ZDrovTaskbarTabWin::onSendThumbnail");
    }
}

QSize ZDrovTaskbarTabWin::previewFrameSize(ZDrovMainWindow *window) const
{
    if (!window->isMinimized())
        return windowFrameSize(window);
    return m_register ? m_register->lastFrameSize() : QSize();
}

void ZDrovTaskbarTabWin::onSendLivePreviewBitmap()
{
    ZDrovMainWindow *window = previewedWindow();
    if (!window)
        return;
    if (m_snapshot.isNull())
        grabWindow(false, false);
    // The request may not have been answered yet, and then there is nothing to show.
    if (m_snapshot.isNull())
        return;

    QRect target = contentRect(window);
    double scale = 1.0;
    // A 1000x740 window with a header of 40 and a frame of 1500x1110 has the scale 1.5, a header
    // of 60 and a target of 1500x1050. Without a frame size the target stays at the content's own
    // size and the scale at 1.
    if (const QSize frame = previewFrameSize(window); !frame.isEmpty() && !target.isEmpty()) {
        scale = double(frame.width()) / target.width();
        const int header = int(scale * target.top());
        target.setSize({frame.width(), qMax(0, frame.height() - header)});
        if (window->isMinimized())
            target.moveTop(header);
    }
    if (const QImage preview = besideDockPanels(m_snapshot, window, target.size(), scale); !preview.isNull())
        IZDrovTaskbar::instance().setTabLivePreview(this, preview, target.topLeft());
}

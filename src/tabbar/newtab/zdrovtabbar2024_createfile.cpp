/*
 * Shows the create-file menu and the create-file panel below an anchor widget and keeps them on
 * its screen. Each has an overload that takes only a source, finds the new tab button and passes
 * it on as the anchor. The other overloads fetch a creation function, call it for the main window,
 * connect the visibility signal of the result, then place, show and activate it. The menu is
 * placed once, while the panel's placement is also stored in d->popupPlacers, so that it can be
 * worked out again from the same request for a new size.
 */
#include "tabbar/core/zdrovtabbar2024_p.h"

#include "app/zdrovapplication.h"
#include "dozovov/theme/zlitestyle.h"
#include "dozovov/theme/zliteui.h"
#include "dozovov/widgets/anchorplacement.h"
#include "mainwindow/zdrovmainwindow.h"
#include "plugins/create/zcreatefilepanelmoduleutils.h"
#include "plugins/create/zdrovcreatefilepanelproxy.h"
#include "tabbar/common/tabbarutil.h"
#include "tabs/buttons/zdrovnewtabbutton.h"
#include "util/settings/zdrovsettings.h"
#include "util/settings/zdrovutils.h"
#include "util/shelllog.h"

#include <QGuiApplication>
#include <QScreen>

namespace {

constexpr char Entrance[] = "drov_tabbar";
constexpr char MenuLog[] = "ZDrovTabBar2024::showCreateFileMenu";
constexpr char PanelLog[] = "ZDrovTabBar2024::showCreateFilePanel";
constexpr char PlacementLog[] = "ZDrovTabBar2024::showCreateFilePanel::placePanel";
constexpr char KeepInScreenLog[] = "_keepGeometryInScreen";
constexpr char ExpandedProperty[] = "panelWidgetExpandStatus";
// Both sizes are unscaled; popupGap() and centerPopupWidth() give the scaled values.
constexpr int PopupGap = 8;
constexpr int DefaultCenterPopupWidth = 1920;

// How the panel lines up with its anchor.
enum Alignment : quint8 { OpensRightwards = 0, OpensLeftwards = 1, Centred = 2 };

int popupGap()
{
    return ZLiteStyle::scaled(PopupGap);
}

int centerPopupWidth()
{
    // The static keeps the first result, so a later change of the setting or of the scale has no
    // effect while the program runs. A value that does not convert to an integer gives the
    // default.
    static const int width = [] {
        bool ok = false;
        const int configured = ZDrovCommonSettings().value("createNewPanelCenterPopupWidth").toInt(&ok);
        return ZLiteStyle::scaled(ok ? configured : DefaultCenterPopupWidth);
    }();
    return width;
}

QString pointText(const QPoint &point)
{
    return QString("(x=%1, y=%2)").arg(point.x()).arg(point.y());
}

QString rectText(const QRect &rect)
{
    return QString("(x=%1, y=%2, w=%3, h=%4)").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height());
}

// Keeps a pop-up on the anchor's screen, \a spacing away from its edges.
QRect keepGeometryInScreen(const QRect &src, const QWidget *anchor, int spacing)
{
    writeShellLog(ZxLoggerLite::Info, KeepInScreenLog,
                  QString("src: %1, widget: %2, spacing: %3.").arg(rectText(src), toHexString(anchor)).arg(spacing));
    QRect r = src;
    // The screen that shows the anchor, which its window may reach past.
    const QScreen *screen = anchor ? zlite::anchorScreen(globalRect(anchor)) : nullptr;
    if (!screen && anchor)
        screen = anchor->screen();
    // Without an anchor no screen is looked up, so the rectangle comes back unchanged.
    if (!screen)
        return r;
    writeShellLog(ZxLoggerLite::Info, KeepInScreenLog,
                  QString("Screen count: %1.").arg(QGuiApplication::screens().size()));
    const QRect available = screen->availableGeometry();
    writeShellLog(ZxLoggerLite::Info, KeepInScreenLog, QString("Screen geometry: %1.").arg(rectText(available)));
    if (!available.isValid())
        return r;
    const QRect anchorRect = globalRect(anchor);
    writeShellLog(ZxLoggerLite::Info, KeepInScreenLog,
                  QString("Anchor widget geometry: %1.").arg(rectText(anchorRect)));
    if (!anchorRect.isValid())
        return r;

    // Top and left are corrected in r, while the checks for the right and bottom edges below still
    // measure the untouched src.
    if (r.top() < available.top() + spacing)
        r.moveTop(available.top() + spacing);
    if (r.left() < available.left() + spacing)
        r.moveLeft(available.left() + spacing);
    if (const int overflow = qMax(0, src.right() - available.right())) {
        // If the left edge was moved above, it has to stay, so the rectangle is narrowed instead
        // of moved. The callers here use only the top left corner, which narrowing leaves alone.
        // Otherwise the right edge moves to the nearer of two limits: with the screen ending at
        // 1919, a spacing of 8 and an anchor ending at 1900, that is min(1911, 1899) = 1899.
        if (r.left() != src.left())
            r.setRight(r.right() - overflow - spacing);
        else
            r.moveRight(qMin(available.right() - spacing, anchorRect.right() - 1));
    }
    // A pop-up that is too tall for the room below goes to the top of the screen, not just up by
    // the overflow, so it may cover its anchor.
    if (src.bottom() > available.bottom())
        r.moveTop(available.top() + spacing);
    writeShellLog(ZxLoggerLite::Info, KeepInScreenLog, QString("Final geometry: %1.").arg(rectText(r)));
    return r;
}

// The panel's left edge for a request at \a pos; y stays.
QPoint computeCreateFilePanelPos(const QWidget *window, const QWidget *anchor, int panelWidth, const QPoint &pos,
                                 quint8 &status)
{
    // Only the adaptive branch writes the status, so the caller has to initialise it.
    if (!window || !anchor)
        return pos;
    const QRect windowRect = globalRect(window);
    const int left = windowRect.left();
    const int right = windowRect.right();
    if (ZDrovUtils::isCreateFilePanelAdaptiveAlignment() && panelWidth > 0) {
        const QRect anchorRect = globalRect(anchor);
        if (!anchorRect.isValid() || !windowRect.isValid())
            return pos;
        // Rightwards is preferred, then leftwards, then the middle of the window. In a window from
        // 0 to 1919, with a panel of 600 and an anchor from 1500 to 1539, the right side has 380
        // and the left 1500, so the panel opens leftwards at 1539 - 600 = 939.
        if (right - anchorRect.right() >= panelWidth) {
            status = OpensRightwards;
            return {anchorRect.left(), pos.y()};
        }
        if (anchorRect.left() - left >= panelWidth) {
            status = OpensLeftwards;
            return {anchorRect.right() - panelWidth, pos.y()};
        }
        status = Centred;
        return {(left + right) / 2 - int(unsigned(panelWidth) / 2), pos.y()};
    }

    const int anchorWidth = anchor->width();
    int x = pos.x();
    // The requested x holds as long as the panel ends inside the window. Otherwise the panel's
    // right edge is lined up with the anchor's: a request at 1500 with a panel of 600 and an
    // anchor 40 wide gives 1500 - 600 + 40 = 940. If that would start left of the window, the
    // panel is centred on the anchor instead.
    if (pos.x() + panelWidth > right) {
        const int rightAligned = pos.x() - panelWidth + anchorWidth;
        if (rightAligned > left)
            x = rightAligned;
        else if (rightAligned < left)
            x = pos.x() + anchorWidth / 2 - panelWidth / 2;
    }
    return {x, pos.y()};
}

// What a placed panel needs to be placed again when it changes its size.
struct PanelPlacement
{
    // The placement is stored and can be called after these objects have been destroyed; a
    // QPointer then reads as null, which place() checks for.
    QPointer<ZDrovMainWindow> mainWindow;
    QPointer<QWidget> anchor;
    QPointer<ZDrovTabBar2024> tabBar;
    QPointer<QWidget> panel;
    int spacing = 0;
    // The position as requested, not the last one computed, so that repeated placements do not
    // drift.
    QPoint basePos;
    // Decided when the panel is requested; resizing the window later does not change it.
    bool narrowWindow = false;

    // Finds a position from the alignment rules, overrides its x for an expanded panel where
    // needed, and lets keepGeometryInScreen() have the last word. It can be called repeatedly,
    // because it starts from basePos each time.
    void place(const QSize &size) const
    {
        if (!tabBar || !anchor || !panel
            || !ZDrovCreateFilePanelProxy::checkPopupSourceRelation(panel, anchor, mainWindow))
            return;
        // Centred is the starting value because the non-adaptive alignment leaves the status
        // alone. A panel in a narrow window then counts as one to be centred.
        quint8 status = Centred;
        QPoint position = computeCreateFilePanelPos(mainWindow, anchor, panel->width(), basePos, status);
        const bool needExpand = narrowWindow && status != OpensRightwards && status != OpensLeftwards;
        const QRect windowRect = mainWindow ? globalRect(mainWindow) : QRect();
        const bool fitsInWindow = mainWindow && position.x() + panel->width() <= windowRect.right();
        const bool expanded = panel->property(ExpandedProperty).toBool();

        bool centredForHeight = false;
        if (expanded && mainWindow) {
            // The computed position may lie on no screen, for which screenAt() returns null; the
            // window's own position is tried next.
            const QScreen *screen = QGuiApplication::screenAt(position);
            if (!screen)
                screen = QGuiApplication::screenAt(mainWindow->pos());
            // An expanded panel that does not fit below the anchor is centred on the window. With
            // y = 100, a height of 1000 and a screen ending at 1039, x becomes the centred one
            // here, and keepGeometryInScreen() then moves the panel to the top of the screen.
            if (screen && position.y() + size.height() > screen->availableGeometry().bottom()) {
                position.setX(windowRect.center().x() - size.width() / 2);
                centredForHeight = true;
            }
        }
        // Skipped after the height case, which has already set x. Only the left edge of the moved
        // rectangle is used, so y stays as computed.
        if (!centredForHeight && fitsInWindow && expanded && needExpand && mainWindow) {
            QRect rect = panel->geometry();
            rect.moveCenter({windowRect.center().x(), rect.center().y()});
            position.setX(rect.left());
        }
        position = keepGeometryInScreen({position, size}, anchor, spacing).topLeft();
        panel->move(position);
        writeShellLog(ZxLoggerLite::Info, PlacementLog,
                      QString("panelPos: %1, needExpandPanel: %2, isPanelExpanded: %3, statusUpdated: %4.")
                          .arg(pointText(position))
                          .arg(int(fitsInWindow))
                          .arg(int(expanded))
                          .arg(0));
    }
};

} // namespace

void ZDrovTabBar2024::showCreateFileMenu(const QString &source)
{
    writeShellLog(ZxLoggerLite::Info, MenuLog, QString("source: %1").arg(source));
    if (!d)
        return;
    auto *button = qobject_cast<ZDrovNewTabButton *>(d->newTabButton.data());
    if (!button) {
        writeShellLog(ZxLoggerLite::Error, MenuLog,
                      QString("Unable to convert `m_d->newTabButton(%1)` to `ZDrovNewTabButton`.")
                          .arg(toHexString(d->newTabButton.data())));
        return;
    }
    const QRect rect = globalRect(button);
    QPoint pos = rect.bottomLeft() + QPoint(button->buttonPartRect().width(), popupGap() + 1);
    // Mirrors x within the button: for a button from 100 to 199 and a left-to-right x of 170, the
    // result is 100 + 199 - 170 = 129.
    if (layoutDirection() == Qt::RightToLeft)
        pos.setX(rect.left() + rect.right() - pos.x());
    showCreateFileMenu(button, pos, source);
}

void ZDrovTabBar2024::showCreateFileMenu(QWidget *anchor, const QPoint &pos, const QString &source)
{
    writeShellLog(ZxLoggerLite::Info, MenuLog,
                  QString("anchor: %1, pos: %2, source: %3").arg(toHexString(anchor), pointText(pos), source));
    if (!d)
        return;
    ZDrovMainWindow *window = ZDrovApplication::findRelativeDrovMainWindow(this);
    if (!window) {
        writeShellLog(ZxLoggerLite::Error, MenuLog,
                      QString("`Unable to find relative main window of current tabbar(%1).").arg(toHexString(this)));
        return;
    }
    const auto create = ZCreateFilePanelModuleUtils::getCreateNewMenuWidget();
    if (!create) {
        writeShellLog(ZxLoggerLite::Error, MenuLog,
                      "`ZCreateFilePanelModuleUtils::getCreateNewMenuWidget` returns nullptr.");
        return;
    }
    // The creation function runs code outside this class, during which the tab bar may be
    // destroyed. The pointer has to be checked before any member is used again.
    const QPointer<ZDrovTabBar2024> self = this;
    QWidget *menu = create(isCompanyAccount(), Entrance, window);
    if (!self)
        return;
    if (!menu) {
        writeShellLog(
            ZxLoggerLite::Error, MenuLog,
            "The function pointer returned by `ZCreateFilePanelModuleUtils::getCreateNewMenuWidget` cannot be "
            "used to create a new file menu.");
        return;
    }
    if (anchor && !ZDrovCreateFilePanelProxy::isUsingToolStyle())
        d->registerPopupWidget(menu, anchor);
    // The menu is known here only as a QWidget, so the signal is looked up by its text at run
    // time. If the signature differs from the menu's, the code still compiles but connect() fails.
    connect(menu, SIGNAL(sigPanelWidgetVisible(bool, bool, QWidget *)), this,
            SLOT(onCreateFilePanelVisibilityChanged(bool, bool, QWidget *)));

    auto *button = qobject_cast<ZDrovNewTabButton *>(d->newTabButton.data());
    const int partWidth = button ? button->buttonPartRect().width() : 0;
    // Without an anchor the empty rectangle has its bottom at -1, so y comes out as popupGap().
    const QRect anchorRect = anchor ? globalRect(anchor) : QRect();
    const QSize size = menu->sizeHint();
    const int y = anchorRect.bottom() + 1 + popupGap();
    // The menu starts where the button part ends, or ends there when mirrored. For an anchor from
    // 1000 to 1099, a part of 70 and a menu of 200, x is 1070 from left to right, and 1100 - 70 -
    // 200 = 830 from right to left.
    const QPoint topLeft = layoutDirection() == Qt::RightToLeft
                               ? QPoint(anchorRect.right() + 1 - partWidth - size.width(), y)
                               : QPoint(anchorRect.left() + partWidth, y);
    const QPoint position = keepGeometryInScreen({topLeft, size}, anchor, popupGap()).topLeft();
    menu->move(position);
    menu->show();
    if (button)
        button->updateButtonState(true, false);
    menu->activateWindow();
    d->createFileMenuJustShown = true;
    writeShellLog(ZxLoggerLite::Info, MenuLog, QString("menuPos: %1").arg(pointText(position)));
}

void ZDrovTabBar2024::showCreateFilePanel(const QString &source)
{
    auto *button = d ? qobject_cast<ZDrovNewTabButton *>(d->newTabButton.data()) : nullptr;
    if (!button) {
        writeShellLog(ZxLoggerLite::Error, PanelLog,
                      QString("Unable to convert `m_d->newTabButton(0x%1)` to `ZDrovNewTabButton`.")
                          .arg(quintptr(d ? d->newTabButton.data() : nullptr), 0, 16));
        return;
    }
    // The extra pixel is needed because bottomLeft() is still inside the button: with its last row
    // at 39 and a gap of 8 the panel starts at 48, which leaves rows 40 to 47 free.
    showCreateFilePanel(button, button->mapToGlobal(button->rect().bottomLeft()) + QPoint(0, popupGap() + 1), source);
}

void ZDrovTabBar2024::showCreateFilePanel(QWidget *anchor, const QPoint &pos, const QString &source)
{
    writeShellLog(ZxLoggerLite::Info, PanelLog,
                  QString("anchor: %1, pos: %2, source: %3").arg(toHexString(anchor), pointText(pos), source));
    if (!d)
        return;
    ZDrovMainWindow *window = ZDrovApplication::findRelativeDrovMainWindow(this);
    if (!window) {
        writeShellLog(ZxLoggerLite::Error, PanelLog,
                      QString("`Unable to find relative main window of current tabbar(%1).").arg(toHexString(this)));
        return;
    }
    const bool toolStyle = ZDrovCreateFilePanelProxy::isUsingToolStyle();
    if (toolStyle) {
        // The press on "+" that closed the panel is followed by this click, which must not open it again.
        if (!d->createFilePanelReshowArmed) {
            // Arming the flag again limits the effect to one call, so the next click opens the
            // panel.
            d->createFilePanelReshowArmed = true;
            return;
        }
        // A panel already visible for this window is left as it is. One that belongs to another
        // window does not stop this request.
        const ZDrovCreateFilePanelProxy *proxy = drovApp ? drovApp->createFilePanelProxy() : nullptr;
        const QWidget *shown = proxy ? proxy->getCreateFilePanelWidget() : nullptr;
        if (shown && shown->parentWidget() == window && shown->isVisible())
            return;
    }
    const auto create = ZCreateFilePanelModuleUtils::getCreateFilePanel();
    if (!create) {
        writeShellLog(ZxLoggerLite::Error, PanelLog,
                      "`ZCreateFilePanelModuleUtils::getCreateFilePanel` returns nullptr.");
        return;
    }
    const QPointer<ZDrovTabBar2024> self = this;
    QWidget *panel = create(isCompanyAccount(), Entrance, window, {{"source", source}});
    // As with the menu, creation may end the tab bar, so this check comes before d is used.
    if (!self)
        return;
    if (!panel) {
        writeShellLog(ZxLoggerLite::Error, PanelLog,
                      "The function pointer returned by `ZCreateFilePanelModuleUtils::getCreateFilePanel` cannot be "
                      "used to create a new file panel.");
        return;
    }
    if (anchor) {
        d->registerPopupWidget(panel, anchor);
        if (toolStyle)
            anchor->setProperty(ZLiteUi::Prop_Source, source);
    }
    // The unique connection keeps the slot from running twice per signal if the creation function
    // hands back a panel that is already connected.
    connect(panel, SIGNAL(sigPanelWidgetVisible(bool, bool, QWidget *)), this,
            SLOT(onCreateFilePanelVisibilityChanged(bool, bool, QWidget *)), Qt::UniqueConnection);

    // Keyed by the panel's address, which stays a valid key after the panel is gone; the panel's end removes it.
    const PanelPlacement placement{window, anchor, this, panel, popupGap(), pos, window->width() < centerPopupWidth()};
    // An entry means that the clean-up is connected already. With d as the context, the connection
    // ends together with the object that owns the hash, so the captured pointer is not used after
    // that.
    if (!d->popupPlacers.contains(panel)) {
        connect(panel, &QObject::destroyed, d.get(),
                [placers = &d->popupPlacers](QObject *object) { placers->remove(object); });
    }
    // Replaces an earlier entry for the same panel, so a later resize follows the latest anchor
    // and position. Of the two sizes passed to the placer only the second counts.
    d->popupPlacers.insert(panel, [placement](const QSize &, const QSize &size) { placement.place(size); });
    // The panel is placed before it is shown, so that it does not appear elsewhere first; its size
    // hint stands in for the final size.
    placement.place(panel->sizeHint());
    panel->show();
    if (auto *button = qobject_cast<ZDrovNewTabButton *>(anchor))
        button->updateButtonState(true, true);
    panel->activateWindow();
}

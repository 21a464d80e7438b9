/*
 * Builds the tab bar's upgrade button with its separator, and shows or hides the pair as update
 * notices come and go. ensureUpgradeButton() creates the group hidden and connects the update
 * proxy, the button's click and the main window's page change to the handlers below it. The
 * handlers share the pointers in entries and the flag upgradeButtonWanted, which remembers a
 * notice while the start page hides the button. The optimized mode, asked from the proxy, changes
 * both the button's look and the rule for showing it.
 */
#include "tabbar/core/zdrovtabbar2024_p.h"

#include "upgradebuttongroup.h"

#include "app/zdrovapplication.h"
#include "diagnostics/trace/zperfscope.h"
#include "dockpanel/entries/zwebimdockpanelproxy.h"
#include "dozovov/theme/zdrawhelper.h"
#include "dozovov/theme/zlitestyle.h"
#include "dozovov/theme/zliteui.h"
#include "dozovov/widgets/zseparatorline.h"
#include "mainwindow/zdrovmainwindow.h"
#include "tabbar/common/tabbarutil.h"
#include "tabbar/common/zdrovtabbarmetrics.h"
#include "update/frontend/zdrovardoupdateproxy.h"
#include "update/frontend/zupdateofferpop.h"
#include "update/frontend/zupgradebtnontabbar2024.h"
#include "update/panel/zdrovupgradebtnpoppanel.h"
#include "util/shelllog.h"

#include <QAbstractButton>
#include <QBoxLayout>

namespace {

using Metrics = ZDrovTabBarMetrics;
constexpr int PointingCursorEntry = 4;
constexpr int IconSizeEntry = 7;
constexpr int SeparatorSizeEntry = 8;
// These margins, the spacing and the icon sizes are unscaled and go through ZLiteStyle's DPI
// scaling where they are used. QMargins takes left, top, right, bottom.
const QMargins SeparatorMargins(3, 0, 2, 0);
const QMargins OptimizedButtonMargins(4, 1, 9, 1);
constexpr double OptimizedButtonSpacing = 4;
const QSize SmallIcon(16, 16);
const QSize LoadingIcon(24, 24);

ZDrovArdoUpdateProxy *updateProxy()
{
    return ZDrovArdoUpdateProxy::instance();
}

bool isOptimizeMode()
{
    ZDrovArdoUpdateProxy *updates = updateProxy();
    return updates && updates->isUpgradeOptimize();
}

} // namespace

void ZDrovTabBar2024Private::ensureUpgradeButton()
{
    ZPerfScope perf("ZDrovTabBar2024Private::ensureUpgradeButton");
    if (!q) {
        DROV_LOG_WARNING("No tabbar.");
        return;
    }
    if (!metrics) {
        DROV_LOG_WARNING("No metrics.");
        return;
    }
    // Going on with a group in place would insert a second one and connect the proxy's signals
    // twice.
    if (entries.upgradeButtonGroup)
        return;

    auto *group = new UpgradeButtonGroup(q, isHorizontal());
    auto *button = qobject_cast<QAbstractButton *>(group->button());
    if (!button) {
        DROV_LOG_WARNING("Failed to cast button to QAbstractButton in UpgradeButtonGroup");
        // The group is not in entries yet, so a later call can try again with a new one.
        group->deleteLater();
        return;
    }

    group->boxLayout()->setContentsMargins(0, 0, 0, 0);
    if (QBoxLayout *commercial = subLayout(CommercialLayout))
        group->boxLayout()->setSpacing(commercial->spacing());
    ZSeparatorLine *separator = group->separator();
    separator->setMargin(ZLiteStyle::dpiScaledMargins(SeparatorMargins));
    const QSize separatorSize = metrics->iconSize(SeparatorSizeEntry);
    if (isHorizontal())
        separator->setFixedHeight(separatorSize.height());
    else
        separator->setFixedWidth(separatorSize.width());
    separator->setProperty(ZDrawHelper::ObjectThemeClassName, QStringLiteral("ZLiteMenuItem"));

    button->setProperty(ZLiteUi::Prop_QtSpyName, QStringLiteral("drovTabFileListBtn_upgradeBtn"));
    button->setContentsMargins(0, 0, 0, 0);
    button->setCursor(metrics->cursor(PointingCursorEntry));
    button->setIcon(metrics->icon(Metrics::Icon::Upgrade, button));
    button->setIconSize(metrics->iconSize(IconSizeEntry));
    auto *liteButton = qobject_cast<ZLiteButton *>(button);
    // Only a ZLiteButton in optimized mode gets a text; otherwise a tooltip explains the icon.
    // Margins and font are chosen once, here, and the handlers below do not change them.
    if (isOptimizeMode() && liteButton) {
        liteButton->setText(metrics->text(Metrics::Text::Upgrade));
        liteButton->setSpacing(int(ZLiteStyle::dpiScaled(OptimizedButtonSpacing)));
        liteButton->setContentsMargins(ZLiteStyle::dpiScaledMargins(OptimizedButtonMargins));
        QFont font = liteButton->font();
        font.setPixelSize(int(ZLiteStyle::dpiScaled(
            ZDrawHelper::getHintFromTheme(QStringLiteral("CommonHint"), QStringLiteral("zd-font-size-small"), 12))));
        liteButton->setFont(font);
    } else {
        button->setToolTip(metrics->text(Metrics::Text::NewVersion));
    }
    group->hide();

    // Each connection keeps to the sender and checks that the bar still has this private part.
    const QPointer<ZDrovTabBar2024> bar(q);
    // Turns a handler into a slot. The slot passes on all the arguments it receives, so a handler
    // has to accept every argument of its signal. The QPointer becomes null when the bar is
    // destroyed and is tested before get(), so that a late signal does nothing.
    const auto guarded = [bar](auto handler) {
        return [bar, handler](auto &&...arguments) {
            if (bar && ZDrovTabBar2024Private::get(bar))
                (ZDrovTabBar2024Private::get(bar)->*handler)(arguments...);
        };
    };
    if (ZDrovArdoUpdateProxy *updates = updateProxy()) {
        using Proxy = ZDrovArdoUpdateProxy;
        using Base = ZDrovArdoUpdateBase;
        connect(updates, qOverload<const QString &, const QString &>(&Proxy::ardoUpdateVersionChanged), updates,
                guarded(&ZDrovTabBar2024Private::onArdoUpdateVersionChanged), Qt::DirectConnection);
        connect(updates, &Base::ardoUpdateHideCard, updates, guarded(&ZDrovTabBar2024Private::onArdoUpdateHide),
                Qt::DirectConnection);
        connect(updates, &Proxy::ardoUpdateStatusChanged, updates,
                guarded(&ZDrovTabBar2024Private::onArdoUpdateStatusChanged), Qt::DirectConnection);
        connect(updates, &Proxy::ardoPreUpdateStatusChanged, updates,
                guarded(&ZDrovTabBar2024Private::onArdoPreUpdateStatusChanged), Qt::DirectConnection);
        connect(updates, &Base::signalUpdateIcon, updates, guarded(&ZDrovTabBar2024Private::onUpgradeIconChanged),
                Qt::DirectConnection);
        // Acts in optimized mode only, and asks for the mode and the group when the signal comes,
        // because both may have changed since the connection.
        connect(
            updates, &Base::signalShowRightTitleBarUpgradePopup, updates,
            [bar] {
                ZDrovTabBar2024Private *d = bar ? ZDrovTabBar2024Private::get(bar) : nullptr;
                ZDrovArdoUpdateProxy *proxy = updateProxy();
                if (d && d->entries.upgradeButtonGroup && proxy && proxy->isUpgradeOptimize())
                    proxy->showUpdatePopupPanel(d->entries.upgradeButtonGroup, UpgradePopTitleBar, false);
            },
            Qt::DirectConnection);
    }
    const auto clicked = guarded(&ZDrovTabBar2024Private::onUpgradeButtonClicked);
    // clicked() sends a bool that onUpgradeButtonClicked() does not accept, so this lambda drops
    // it.
    connect(
        button, &QAbstractButton::clicked, button, [clicked](bool) { clicked(); }, Qt::DirectConnection);
    if (ZDrovMainWindow *window = ZDrovApplication::findRelativeDrovMainWindow(q))
        connect(window, &ZDrovMainWindow::sigPageChange, window,
                guarded(&ZDrovTabBar2024Private::onMainWindowPageChanged), Qt::DirectConnection);

    const Qt::Alignment alignment = isHorizontal() ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignTop | Qt::AlignHCenter;
    group->boxLayout()->addWidget(button, 0, alignment);
    group->boxLayout()->addWidget(separator, 0, alignment);
    separator->setVisible(button->isVisible());

    entries.upgradeButtonGroup = group;
    entries.upgradeButton = button;

    // The group takes the index of the cross-terminal button, or else of the tab list button, to
    // stand in front of it: with that button at 2, the group goes to 2 and the button moves to 3.
    // The index is -1 when there is no such button or the layout does not hold it.
    int index = -1;
    if (QBoxLayout *commercial = commercialLayout) {
        if (isCrossTerminalAvailable() && entries.crossTerminalButton)
            index = commercial->indexOf(entries.crossTerminalButton);
        else if (entries.tabFileListButton)
            index = commercial->indexOf(entries.tabFileListButton);
    }
    insertWidget(index, group, CommercialLayout);
}

void ZDrovTabBar2024Private::onArdoUpdateVersionChanged(const QString &version, const QString &updateType)
{
    DROV_LOG_INFO(QString("version: %1, updateType: %2.").arg(version, updateType));
    QWidget *group = entries.upgradeButtonGroup;
    if (!group)
        return;
    // Stored before the start page check, so that a notice that arrives on the start page is not
    // lost: onMainWindowPageChanged() shows the group once another page is current.
    upgradeButtonWanted = true;
    upgradeUpdateType = updateType;
    if (ZDrovArdoUpdateProxy *updates = updateProxy()) {
        updates->setUpgradeButtonAllowToShow(true);
        // Returning here also skips the show time, the statistics event and the offer, because the
        // button is not on screen.
        if (!updates->isUpgradeOptimize() && ZDrovArdoUpdateBase::isCurrentDrovStartPage(nullptr)) {
            group->hide();
            return;
        }
    }
    group->show();
    if (ZDrovArdoUpdateProxy *updates = updateProxy())
        updates->recordUpgradeBtnLastShowTime();
    postCollectInfoEvent(QStringLiteral("ardoupdate_notice_show"), {{"status", QStringLiteral("show")},
                                                                    {"source", QStringLiteral("zdrovnotice")},
                                                                    {"type", updateType},
                                                                    {"latestversion", version}});
    if (isOptimizeMode())
        updateofferpop::popWhenActive(group);
}

void ZDrovTabBar2024Private::onArdoUpdateHide(const QString &source)
{
    DROV_LOG_INFO(QString("source: %1.").arg(source));
    QWidget *group = entries.upgradeButtonGroup;
    if (!group)
        return;
    group->hide();
    // Both conditions that onMainWindowPageChanged() tests are withdrawn: this flag for the plain
    // mode and the proxy's permission for the optimized one. If either stayed set, the next page
    // change could bring the button back.
    upgradeButtonWanted = false;
    if (ZDrovArdoUpdateProxy *updates = updateProxy()) {
        updates->removeUpgradeBtnLastShowTime();
        updates->setUpgradeButtonAllowToShow(false);
    }
}

void ZDrovTabBar2024Private::onArdoUpdateStatusChanged(const QString &status, const QString &details)
{
    DROV_LOG_INFO(QString("status: %1, details: %2.").arg(status, details));
    QWidget *group = entries.upgradeButtonGroup;
    if (!group)
        return;
    // With upgradeOptimize set, an update of type "nonpre" keeps its button even after a finished
    // status.
    if (upgradeOptimize && upgradeUpdateType == QLatin1String("nonpre"))
        return;
    if (status == QLatin1String("FinishedInstall") || status == QLatin1String("FinishedUpdate")) {
        group->hide();
        upgradeButtonWanted = false;
    }
}

void ZDrovTabBar2024Private::onArdoPreUpdateStatusChanged(int status)
{
    DROV_LOG_INFO(QString("status: %1.").arg(status));
    ZDrovArdoUpdateProxy *updates = updateProxy();
    // The status value is only logged: each change asks for the panel, except on the start page or
    // without a group or proxy.
    if (entries.upgradeButtonGroup && updates && !ZDrovArdoUpdateBase::isCurrentDrovStartPage(nullptr))
        updates->showUpdatePopupPanel(entries.upgradeButtonGroup, UpgradePopTitleBar, false);
}

void ZDrovTabBar2024Private::onUpgradeIconChanged(const QString &iconName, bool loading)
{
    auto *button = qobject_cast<ZLiteButton *>(entries.upgradeButton);
    if (iconName.isEmpty() || !entries.upgradeButtonGroup || !button)
        return;
    // This icon lasts in plain mode only. In optimized mode iconName merely has to be non-empty,
    // and one of two fixed icons replaces it below, while the rotation set here stays in force.
    button->setIcon(ZDrawHelper::loadIcon(iconName, button, -1));
    button->setIconAutoRotatable(loading);
    if (!isOptimizeMode())
        return;
    // Loading shows a larger icon without text. Each branch sets icon, size and text, so nothing
    // is left over from the other state.
    if (loading) {
        button->setText({});
        button->setIcon(ZDrawHelper::loadIcon(QStringLiteral("UpgradeButton_Loading24"), button));
        button->setIconSize(ZLiteStyle::dpiScaledSize(LoadingIcon));
    } else {
        button->setIcon(ZDrawHelper::loadIcon(QStringLiteral("UpgradeButton_New"), button));
        button->setIconSize(ZLiteStyle::dpiScaledSize(SmallIcon));
        button->setText(metrics->text(Metrics::Text::Upgrade));
    }
    if (auto *pill = qobject_cast<ZUpgradeBtnOnTabBar2024 *>(button)) {
        pill->setLoadingState(loading);
        pill->setWarningState(updateProxy()->checkUpgradeBtnNeedWarning());
    }
}

void ZDrovTabBar2024Private::onUpgradeButtonClicked()
{
    if (ZDrovArdoUpdateProxy *updates = updateProxy()) {
        // While an update of type "pre" is loading, a click is dropped and not reported either.
        if (updates->getUpdateInfo().preupgrade == QLatin1String("pre") && updates->isUpgradeButtonLoadingStatus())
            return;
        // The direct way still runs through the panel, so the panel has to be created first.
        // onRestartBtn is looked up by name at run time: renaming it there would break this call
        // without a compile error.
        if (updates->isClickBtnToUpdateDirectly()) {
            updates->ensurePopPanelCreate();
            if (ZDrovUpgradeBtnPopPanel *panel = updates->getUpgradePopPanel())
                QMetaObject::invokeMethod(panel, "onRestartBtn", Qt::AutoConnection);
        } else {
            updates->showUpdatePopupPanel(entries.upgradeButtonGroup, UpgradePopTitleBar, true);
        }
    }
    postCollectInfoEvent(QStringLiteral("ardoupdate_notice_click"),
                         {{"click", QStringLiteral("lclick")}, {"source", QStringLiteral("zdrovnotice")}});
}

void ZDrovTabBar2024Private::onMainWindowPageChanged()
{
    QWidget *group = entries.upgradeButtonGroup;
    auto *button = qobject_cast<ZLiteButton *>(entries.upgradeButton);
    if (!group || !button)
        return;
    if (ZDrovArdoUpdateProxy *updates = updateProxy()) {
        // onArdoUpdateStatusChanged() reads this type, so it is brought up to date even if the
        // button stays hidden.
        upgradeUpdateType = updates->getUpdateInfo().preupgrade;
        // In plain mode a wanted button is hidden on the start page and comes back on leaving it.
        // In optimized mode the proxy alone decides, and the start page does not matter.
        bool visible = upgradeButtonWanted && !ZDrovArdoUpdateBase::isCurrentDrovStartPage(nullptr);
        if (updates->isUpgradeOptimize()) {
            visible = updates->isUpgradeButtonAllowToShow();
            updates->changeUpgradeIcon();
        }
        // isHidden() tells whether the group itself was hidden, while isVisible() is also false
        // under a hidden parent. A group that is out of sight only because its window is hidden
        // thus gets no new show time.
        if (visible && group->isHidden())
            updates->recordUpgradeBtnLastShowTime();
        if (visible != group->isVisible())
            group->setVisible(visible);
        if (updates->isUpgradeButtonLoadingStatus()) {
            button->setIcon(ZDrawHelper::loadIcon(QStringLiteral("loading_zd"), button));
            button->setIconAutoRotatable(true);
        }
    }
    if (entries.webIMPanelButton) {
        if (ZDrovMainWindow *window = mainWindow())
            ZWebIMDockPanelProxy::instance()->checkCurrentPage(window);
    }
}

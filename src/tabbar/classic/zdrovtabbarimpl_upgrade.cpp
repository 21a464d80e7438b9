#include "zdrovtabbarimpl.h"

#include "app/zdrovapplication.h"
#include "diagnostics/trace/zperfscope.h"
#include "dozovov/app/zcoreapplication.h"
#include "dozovov/core/zxloggerlite.h"
#include "dozovov/stats/zdcinfoc.h"
#include "dozovov/theme/zdrawhelper.h"
#include "dozovov/theme/zlitestyle.h"
#include "dozovov/theme/zliteui.h"
#include "dozovov/widgets/zseparatorline.h"
#include "mainwindow/header/zdrovcollapsablewidget.h"
#include "mainwindow/zdrovmainwindow.h"
#include "update/frontend/zdrovardoupdateproxy.h"
#include "update/frontend/zupdateofferpop.h"
#include "util/widgets/zdrovtabfilelistbutton.h"
#include "zrt/zcmc.h"

#include <QHBoxLayout>

namespace {

constexpr char LogTag[] = "upgradeBtn";

void log(const QString &text)
{
    ZxLoggerLite::writeInfo(QLatin1String(LogTag), text);
}

void postEvent(const QString &name, const ZDcFields &fields)
{
    ZCoreApplication *application = zcoreApp;
    if (ZDcInfoC *info = application ? application->getDcInfo() : nullptr)
        info->postGeneralEvent(name, fields, ZDcProbability::All);
}

bool isFinished(const QString &status)
{
    return status == QLatin1String("FinishedInstall") || status == QLatin1String("FinishedUpdate");
}

/// Whether the front end's panel tells how a run ended, failure included, and so keeps the button that it stands by:
/// the updater's end after a run of an offer that is not downloaded ahead says nothing of whether it installed.
bool panelTellsTheEnd(const ZDrovArdoUpdateProxy *updates)
{
    return updates && updates->isUpgradeOptimize() && updates->getUpdateInfo().preupgrade == QLatin1String("nonpre");
}

constexpr int SeparatorHeight = 18;
constexpr int SeparatorBottomMargin = 3;
constexpr int GapBeforeSeparator = 2;

} // namespace

void ZDrovTabBarImpl::initUpgradeBtn()
{
    ZPerfScope perf("ZDrovTabBarImpl::initUpgradeBtn");
    if (!zrt::zcmc::support(QStringLiteral("DrovTabBarUpgradeBtn")) || m_pUpgradeBtn)
        return;
    if (!m_pRightbtnLayout) {
        ZxLoggerLite::writeError(QLatin1String(LogTag), QStringLiteral("%1, init failed ! m_pRightbtnLayout is nullptr")
                                                            .arg(QLatin1String("ZDrovTabBarImpl::initUpgradeBtn")));
        return;
    }
    m_pUpgradeBtn = new ZDrovCollapsableWidget<ZDrovTabFileListButton>(this);
    m_pUpgradeBtn->setContentsMargins(0, 0, 0, 0);
    m_pUpgradeBtn->setCursor(Qt::PointingHandCursor);
    m_pUpgradeBtn->setIconSize(ZLiteStyle::dpiScaledSize(16, 16));
    m_pUpgradeBtn->setProperty(ZLiteUi::Prop_QtSpyName, QStringLiteral("drovTabFileListBtn_upgradeBtn"));
    m_pUpgradeBtn->setIcon(ZDrawHelper::loadIcon(QStringLiteral("update_normal_zd"), m_pUpgradeBtn));
    m_pUpgradeBtn->setToolTip(tr("There is a new version of Ardo Rizoze. Check it out"));
    m_pUpgradeBtn->setVisible(false);

    auto *separator = new ZSeparatorLine(this, Qt::Vertical);
    m_upgradeSeparator = separator;
    separator->setVisible(false);
    separator->setProperty(ZDrawHelper::ObjectThemeClassName, QStringLiteral("ZLiteMenuItem"));
    separator->setFixedHeight(ZLiteStyle::scaled(SeparatorHeight));
    auto *separatorLayout = new QHBoxLayout;
    separatorLayout->setContentsMargins(0, 0, 0, ZLiteStyle::scaled(SeparatorBottomMargin));
    separatorLayout->addWidget(separator, 0, Qt::AlignRight | Qt::AlignBottom);

    m_pRightbtnLayout->addWidget(m_pUpgradeBtn, 0, Qt::AlignBottom);
    m_pRightbtnLayout->addSpacing(ZLiteStyle::scaled(GapBeforeSeparator));
    m_pRightbtnLayout->addLayout(separatorLayout, 0);
    m_entryWidgets.append(m_pUpgradeBtn);

    if (ZDrovArdoUpdateProxy *updates = ZDrovArdoUpdateProxy::instance()) {
        connect(updates, qOverload<const QString &, const QString &>(&ZDrovArdoUpdateProxy::ardoUpdateVersionChanged),
                this, &ZDrovTabBarImpl::onArdoUpdateVersionChanged);
        connect(updates, &ZDrovArdoUpdateBase::ardoUpdateHideCard, this, &ZDrovTabBarImpl::onArdoUpdateHide);
        connect(updates, &ZDrovArdoUpdateProxy::ardoUpdateStatusChanged, this,
                &ZDrovTabBarImpl::onArdoUpdateStatusChanged);
        connect(updates, &ZDrovArdoUpdateProxy::ardoPreUpdateStatusChanged, this,
                &ZDrovTabBarImpl::onArdoPreUpdateStatusChanged);
        connect(updates, &ZDrovArdoUpdateBase::signalUpdateIcon, this, &ZDrovTabBarImpl::onUpdateIcon);
        // The panel asks to be shown again at its button when a run that it started has ended, a failure included.
        connect(updates, &ZDrovArdoUpdateBase::signalShowRightTitleBarUpgradePopup, this, [this] {
            ZDrovArdoUpdateProxy *proxy = ZDrovArdoUpdateProxy::instance();
            if (m_pUpgradeBtn && m_pUpgradeBtn->isVisible() && proxy && proxy->isUpgradeOptimize())
                proxy->showUpdatePopupPanel(m_pUpgradeBtn, UpgradePopTitleBar, false);
        });
        // The bar of a window made while an offer stands, such as one that a tab was torn off into, heard no
        // announcement: its button comes with the window's first page that is not the start page, as on the 2024 bar.
        m_showUpgradeBtn = updates->isUpgradeOptimize() && updates->isUpgradeButtonAllowToShow();
    }
    connect(m_pUpgradeBtn, &QAbstractButton::clicked, this, &ZDrovTabBarImpl::onUpgradeBtnClick);
    if (drovApp) {
        if (ZDrovMainWindow *window = ZDrovApplication::findRelativeDrovMainWindow(this))
            connect(window, &ZDrovMainWindow::sigPageChange, this, &ZDrovTabBarImpl::onPageChange);
    }
}

void ZDrovTabBarImpl::onArdoUpdateVersionChanged(const QString &version, const QString &updateType)
{
    if (!m_pUpgradeBtn)
        return;
    m_showUpgradeBtn = true;
    ZDrovArdoUpdateProxy *updates = ZDrovArdoUpdateProxy::instance();
    if (updates) {
        updates->setUpgradeButtonAllowToShow(true);
        // The start page has no upgrade button; it returns when the window leaves it.
        if (ZDrovArdoUpdateBase::isCurrentDrovStartPage(nullptr)) {
            setUpgradeBtnShown(false);
            return;
        }
        setUpgradeBtnShown(true);
        m_upgradeNoticeClickable = true;
    }
    postEvent(QStringLiteral("ardoupdate_notice_show"), {{"status", QStringLiteral("show")},
                                                         {"source", QStringLiteral("zdrovnotice")},
                                                         {"type", updateType},
                                                         {"latestversion", version}});
    log(QStringLiteral("%1, ArdoUpdateVersionChanged, version:%2, updateType:%3")
            .arg(QLatin1String("ZDrovTabBarImpl::onArdoUpdateVersionChanged"), version, updateType));
    if (updates)
        updateofferpop::popWhenActive(m_pUpgradeBtn);
}

void ZDrovTabBarImpl::onArdoUpdateHide(const QString &)
{
    if (!m_pUpgradeBtn)
        return;
    setUpgradeBtnShown(false);
    m_showUpgradeBtn = false;
    if (ZDrovArdoUpdateProxy *updates = ZDrovArdoUpdateProxy::instance()) {
        // The days that a later offer's button counts before it warns start with that offer.
        updates->removeUpgradeBtnLastShowTime();
        updates->setUpgradeButtonAllowToShow(false);
    }
    log(QStringLiteral("%1, ArdoUpdateHide").arg(QLatin1String("ZDrovTabBarImpl::onArdoUpdateHide")));
}

void ZDrovTabBarImpl::onArdoUpdateStatusChanged(const QString &status, const QString &)
{
    if (!m_pUpgradeBtn)
        return;
    if (isFinished(status) && !panelTellsTheEnd(ZDrovArdoUpdateProxy::instance())) {
        setUpgradeBtnShown(false);
        m_showUpgradeBtn = false;
    }
    log(QStringLiteral("%1, status = %2").arg(QLatin1String("ZDrovTabBarImpl::onArdoUpdateStatusChanged"), status));
}

void ZDrovTabBarImpl::onArdoPreUpdateStatusChanged(int status)
{
    if (!m_pUpgradeBtn)
        return;
    m_preUpdateStatus = status != 0 ? 3 : 2;
    ZDrovArdoUpdateProxy *updates = ZDrovArdoUpdateProxy::instance();
    if (updates && !ZDrovArdoUpdateBase::isCurrentDrovStartPage(nullptr))
        updates->popupPanel(m_pUpgradeBtn, UpgradePopTitleBar, false);
    log(QStringLiteral("%1, status = %2")
            .arg(QLatin1String("ZDrovTabBarImpl::onArdoPreUpdateStatusChanged"))
            .arg(status));
}

void ZDrovTabBarImpl::onUpdateIcon(const QString &iconName, bool rotating)
{
    if (!m_pUpgradeBtn || iconName.isEmpty())
        return;
    m_upgradeNoticeClickable = !rotating;
    m_pUpgradeBtn->setIcon(ZDrawHelper::loadIcon(iconName, m_pUpgradeBtn));
    m_pUpgradeBtn->setIconAutoRotatable(rotating);
}

void ZDrovTabBarImpl::onUpgradeBtnClick(bool)
{
    if (!m_pUpgradeBtn || !m_upgradeNoticeClickable)
        return;
    if (ZDrovArdoUpdateProxy *updates = ZDrovArdoUpdateProxy::instance())
        updates->showUpdatePopupPanel(m_pUpgradeBtn, UpgradePopTitleBar, true);
    postEvent(QStringLiteral("ardoupdate_notice_click"),
              {{"click", QStringLiteral("lclick")}, {"source", QStringLiteral("zdrovnotice")}});
}

void ZDrovTabBarImpl::onPageChange()
{
    if (!m_pUpgradeBtn || !ZDrovArdoUpdateProxy::instance())
        return;
    if (ZDrovArdoUpdateBase::isCurrentDrovStartPage(nullptr))
        setUpgradeBtnShown(false);
    else if (m_showUpgradeBtn)
        setUpgradeBtnShown(true);
}

void ZDrovTabBarImpl::setUpgradeBtnShown(bool shown)
{
    if (!m_pUpgradeBtn)
        return;
    // The front end gives the icon when the button's state changes, which may be before this bar listened or days
    // before: the button takes the current one as it comes into view, so that an offer that has stood for the days
    // before it warns shows so from the start, as on the 2024 bar.
    ZDrovArdoUpdateProxy *updates = ZDrovArdoUpdateProxy::instance();
    if (shown && m_pUpgradeBtn->isHidden() && updates) {
        updates->recordUpgradeBtnLastShowTime();
        updates->changeUpgradeIcon();
    }
    m_pUpgradeBtn->setVisible(shown);
    if (m_upgradeSeparator)
        m_upgradeSeparator->setVisible(shown);
}

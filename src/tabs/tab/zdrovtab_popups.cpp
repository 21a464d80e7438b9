#include "zdrovtab.h"

#include "app/zdrovapplication.h"
#include "docpages/subpage/zdrovardosubpage.h"
#include "dozovov/core/inputaids.h"
#include "dozovov/theme/zliteui.h"
#include "mainwindow/zdrovmainwindow.h"
#include "pages/model/zdrovpage.h"
#include "resourcemanagement/host/zdrovservicescobclient.h"
#include "tabs/menus/zdrovtabmenu.h"
#include "tabs/panes/zdrovtipsmanage.h"
#include "zdrovtab_p.h"
#include "zrt/i18n.h"
#include "zrt/zcmc.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFocusEvent>
#include <QKeyEvent>

#include <utility>

namespace {

/// On a menu item, the id of the document process's command that it stands for.
constexpr char IdMsoProperty[] = "idMso";
/// On the tab, the data for its next status tip.
constexpr char TipDataProperty[] = "tempProperty";

} // namespace

// The context menu

bool ZDrovTab::canPopupMenu() const
{
    if (pageType() == ZDrovPluginWidget::pageCalq
        && (tab::isSelectRangeDialogOpen() || (drovApp && drovApp->inAiPreviewMode())))
        return false;
    return !IsDocViewInOfficialTemplateView() && !IsDocViewInOfficialVersionTemplateView()
           && !IsDocViewInAIOfficialTemplateView();
}

void ZDrovTab::popupMenu(const QString &from, const QPoint &globalPos)
{
    const QPointer<ZDrovTab> self = this;
    hideTips();
    m_menuShowing = true;

    const QPointer<ZDrovTabMenu> menu = new ZDrovTabMenu(this, this);
    m_tabMenu = menu;
    menu->setProperty(ZLiteUi::Prop_QtSpyName, QStringLiteral("DrovTabMenu"));
    if (from == QLatin1String("crossterminalPanel"))
        menu->setMenuSource(ZDrovTabMenu::FromCrossTerminalPanel);
    if (subPage())
        subPage()->attachContextMenuActions(menu);
    if (menu)
        disableMenuActionByIdMso(menu);
    if (menu)
        menu->showMenu(globalPos.isNull() ? QCursor::pos() : globalPos);

    if (menu)
        menu->deleteLater();
    if (!self)
        return;
    m_tabMenu = nullptr;
    m_menuShowing = false;
    // The pointer has moved while the menu took all events.
    if (ZDrovUtils::usingFatTabBar()) {
        m_hoverHit = hitButton(mapFromGlobal(QCursor::pos()));
        update();
    }
}

void ZDrovTab::disableMenuActionByIdMso(QMenu *menu)
{
    if (!subPage())
        return;
    const QList<QAction *> actions = menu->actions();
    for (const QAction *action : actions) {
        const QString idMso = action->property(IdMsoProperty).toString();
        // The answer is a call of its own, and comes only for a command that is disabled.
        if (!idMso.isEmpty())
            clientFor(pageType())->queryDisableByIdMso(idMso, {this, {}, {}, "ZDrovTab::disableMenuActionByIdMso"});
    }
}

void ZDrovTab::onNotifyIdMsoIsDisable(const QString &idMso)
{
    if (!m_tabMenu || idMso.isEmpty())
        return;
    // A menu may offer one command in several places; each of them is disabled.
    const QList<QAction *> actions = m_tabMenu->actions();
    for (QAction *action : actions) {
        if (action->property(IdMsoProperty).toString() == idMso)
            action->setEnabled(false);
    }
}

ZDrovTab::PopupTouchResult ZDrovTab::handleTouchForPopup(const PopupTouchInfo &info)
{
    // A tap on the tab only closes its own menu, or it would open it again.
    const bool ownMenu = m_tabMenu && info.popup == m_tabMenu;
    return {ownMenu, !ownMenu, ownMenu};
}

// Status tips

void ZDrovTab::showStatusTip(bool withData, bool rename)
{
    if ((m_dragging && (ZDrovUtils::isTabBar2024Enabled() || isInTouchMode())) || tab::isSelectRangeDialogOpen())
        return;
    ZDrovTipsManage::instance()->showStatusTip(this, withData, rename);
    emit tabTipActive(true);
    m_statusTipShowing = true;
}

void ZDrovTab::showTip(const QVariant &data, bool withData, bool rename)
{
    setProperty(TipDataProperty, data);
    showStatusTip(withData, rename);
}

void ZDrovTab::nondelayShowStatusTip()
{
    if (tab::isSelectRangeDialogOpen())
        return;
    ZDrovTipsManage::instance()->nondelayShowStatusTip(this);
    m_statusTipShowing = true;
}

void ZDrovTab::hideTips()
{
    hideTips(false);
}

void ZDrovTab::hideTips(bool atOnce)
{
    ZDrovTipsManage::instance()->hideTips(this, atOnce);
    emit tabTipActive(false);
    m_statusTipShowing = false;
    setStatusTipFromKeys(false);
}

void ZDrovTab::setStatusTipFromKeys(bool fromKeys)
{
    if (std::exchange(m_statusTipFromKeys, fromKeys) != fromKeys)
        setProperty(dozovov::KeyTipProperty, fromKeys);
}

QString ZDrovTab::statusDescription() const
{
    if (const QString pane = ZDrovTipsManage::describePane(this); !pane.isEmpty())
        return pane;
    const auto *document = qobject_cast<ZDrovArdoSubPage *>(subPage());
    if (!document || !ZDrovPage::isDocumentPage(ZDrovPage::WidgetType(pageType())))
        return {};
    // The pane's own words, in the pane's own translation.
    const QString path = document->getDocPath();
    if (path.isEmpty() || document->isNewCreate() || !QDir::isAbsolutePath(path))
        return QCoreApplication::translate("ZDrovTabFilePane", "Not saved");
    const QFileInfo file(path);
    const QString folder = QDir::toNativeSeparators(file.absolutePath());
    const QDateTime modified = file.lastModified();
    return modified.isValid() ? folder + ", " + zrt::l10n::toString(modified, zrt::i18n::DateTimeFormat(0)) : folder;
}

// The keys reach a tab where the pointer would rest on it: with the keyboard aid the tab's status tip comes as it
// comes for the pointer, and goes with Escape or when the keys move on.
void ZDrovTab::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    const bool byKeys = event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason;
    if (byKeys && dozovov::isAccessibilityKeyboardEnabled() && !m_menuShowing) {
        showStatusTip(false, false);
        setStatusTipFromKeys(m_statusTipShowing);
    }
}

void ZDrovTab::focusOutEvent(QFocusEvent *event)
{
    if (m_statusTipFromKeys)
        hideTips(true);
    QWidget::focusOutEvent(event);
}

void ZDrovTab::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && !(event->modifiers() & ~Qt::KeypadModifier) && m_statusTipFromKeys) {
        event->accept();
        hideTips(true);
        return;
    }
    // The keys open the menu that the right button opens, under whichever bar holds the tab.
    if (dozovov::isContextMenuKey(event) && dozovov::isAccessibilityKeyboardEnabled()) {
        event->accept();
        if (!m_dragging && m_allowContextMenu && canPopupMenu())
            QMetaObject::invokeMethod(
                this, [this, position = mapToGlobal(rect().center())] { popupMenu(QString(), position); },
                Qt::QueuedConnection);
        return;
    }
    QWidget::keyPressEvent(event);
}

void ZDrovTab::onDelegateShowTip(const QVariant &data)
{
    if (zrt::zcmc::support(QStringLiteral("OpenFileUploadGuide")))
        showTip(data, true, false);
}

void ZDrovTab::onPopupNewToCloudTipe(qint64 id)
{
    const auto *document = qobject_cast<ZDrovArdoSubPage *>(subPage());
    // The id 0 is that of every tab whose document is not announced yet, and names none of them.
    if (id != 0 && document && document->getID() == id)
        ZDrovTipsManage::instance()->popupNewToCloudTip(this);
}

void ZDrovTab::onTabDragBegin(const QWidget *tab)
{
    if (tab == this)
        hideTips();
}

void ZDrovTab::onTabMoveFinished(const QWidget *tab)
{
    onTabDragBegin(tab);
}

bool ZDrovTab::eventFilter(QObject *watched, QEvent *event)
{
    const bool losesInput = event->type() == QEvent::WindowDeactivate || event->type() == QEvent::WindowBlocked;
    if (losesInput && watched == m_mainWindow && !m_hideForClose)
        hideTips();
    return QWidget::eventFilter(watched, event);
}

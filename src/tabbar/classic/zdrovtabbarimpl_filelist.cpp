/*
 * Creates the button that lists open tabs, keeps its icon, count and enabled state in step with
 * the number of tabs, and opens the list on a click. A click goes either to the work area popup or
 * to a local menu filled from the scrolling strip. Both report their hiding to the same slot,
 * which releases the button and decides through m_fileListClickable whether the next click counts.
 * The button may be absent, so the icon updaters check for it first.
 */
#include "zdrovtabbarimpl.h"

#include "backup/zdrovworkareamanagerproxy.h"
#include "dozovov/core/spokenname.h"
#include "dozovov/core/zxloggerlite.h"
#include "dozovov/theme/zlitestyle.h"
#include "dozovov/theme/zliteui.h"
#include "tabbar/common/newdocumentrequests.h"
#include "tabbar/common/tabbarutil.h"
#include "tabbar/common/tablistmenu.h"
#include "tabbar/common/zdrovtabbarmetrics.h"
#include "tabbar/subtabbar/zdrovsubtabbar.h"
#include "util/widgets/zdrovtabfilelistbutton.h"
#include "zrt/zcmc.h"

#include <QHBoxLayout>

namespace {

bool hasSimpleListIcon()
{
    return zrt::zcmc::support("SimpleStateTabFileListBtnIcon");
}

} // namespace

void ZDrovTabBarImpl::initTabFileListBtn()
{
    if (m_pTabFileListBtn)
        return;
    if (!m_pRightbtnLayout) {
        ZxLoggerLite::writeInfo(
            "crossterminalpanel",
            QStringLiteral("ZDrovTabBarImpl::initTabFileListBtn, init failed ! m_pRightbtnLayout is nullptr"));
        return;
    }
    const int side = hasSimpleListIcon() ? 16 : 24;
    m_pTabFileListBtn = new ZDrovTabFileListButton(this);
    m_pTabFileListBtn->setContentsMargins({});
    m_pTabFileListBtn->setIconSize(ZLiteStyle::dpiScaledSize(side, side));
    m_pTabFileListBtn->setToolTip(ZDrovTabBarMetrics().text(ZDrovTabBarMetrics::Text::TabFileList));
    dozovov::setSpokenName(m_pTabFileListBtn, ZDrovTabBarMetrics().text(ZDrovTabBarMetrics::Text::TabFileList));
    // Zero gives the empty-list look until updateEntryIcon passes on a real count.
    updateTabFileListBtnIcon(0);
    m_pTabFileListBtn->setProperty(ZLiteUi::Prop_QtSpyName, "DrovTabBar_fileListBtn");
    connect(m_pTabFileListBtn, &QAbstractButton::clicked, this, &ZDrovTabBarImpl::onFileListBtnClick);
    m_pRightbtnLayout->addWidget(m_pTabFileListBtn, 0, Qt::AlignBottom);
    m_entryWidgets.append(m_pTabFileListBtn);
}

void ZDrovTabBarImpl::updateEntryIcon(int tabCount)
{
    // One entry is refreshed per call: where the cross terminal is available, the count is not
    // used and the file list button keeps its state.
    if (isCrossTerminalAvailable())
        updateCrossTerminalBtnIcon();
    else
        updateTabFileListBtnIcon(tabCount);
}

void ZDrovTabBarImpl::updateTabFileListBtnIcon(int tabCount)
{
    if (!m_pTabFileListBtn)
        return;
    const char *icon = tabCount > 0 ? "TabListButton;TabListButton-hover;TabListButton-down"
                                    : "TabListButton_empty;TabListButton_empty-hover;TabListButton_empty-down";
    m_pTabFileListBtn->setIcon(ZDrawHelper::loadIcon(hasSimpleListIcon() ? "toggle_button_zd" : icon, this));
    // The number appears only with the larger icon set: 3 tabs show "3", while 0 tabs or the
    // simple icon clear the text.
    m_pTabFileListBtn->setText(tabCount > 0 && !hasSimpleListIcon() ? QString::number(tabCount) : QString());
    m_pTabFileListBtn->setEnabled(hasTabListFor(tabCount));
}

void ZDrovTabBarImpl::updateCrossTerminalBtnIcon()
{
    if (!m_pCrossTerminalBtn)
        return;
    const char *icon = m_crossWidgetAttached
                           ? "equipment_follow_zd"
                           : "CrossTerminalEmptyBtn;CrossTerminalEmptyBtn_hover;CrossTerminalEmptyBtn_down";
    m_pCrossTerminalBtn->setIconSize(ZLiteStyle::dpiScaledSize(16, 16));
    m_pCrossTerminalBtn->setText({});
    m_pCrossTerminalBtn->setIcon(ZDrawHelper::loadIcon(icon, this));
}

void ZDrovTabBarImpl::onFileListBtnClick()
{
    // A false flag swallows one click and is set back to true by the exchange. While the document
    // is busy the exchange is not reached, so the flag keeps its value.
    if (isDocumentBusy() || !std::exchange(m_fileListClickable, true))
        return;

    const QRect button = globalRect(m_pTabFileListBtn);
    if (auto *workAreas = ZDrovWorkAreaManagerProxy::instance(); workAreas->isEnable()) {
        if (const QObject *popup = workAreas->popupWorkAreasWidget(mainWindow(), button)) {
            m_pTabFileListBtn->setDown(true);
            // The popup is known only as a QObject, hence the connection by signature. The unique
            // type keeps a popup that is returned twice from calling the slot twice.
            connect(popup, SIGNAL(aboutToHide()), this, SLOT(onFileListMenuAboutToHide()), Qt::UniqueConnection);
        }
        // With work areas enabled the local menu is no fallback, even if no popup came up.
        return;
    }

    if (!m_fileListMenu) {
        m_fileListMenu = new TabListMenu(this);
        connect(m_fileListMenu, &QMenu::aboutToHide, this, &ZDrovTabBarImpl::onFileListMenuAboutToHide);
    }
    m_fileListMenu->setTabs(m_scrollTabBar->tabs(), currentTab());
    // Leaving before setDown matters: a menu that is not shown sends no aboutToHide, and the
    // button would stay pressed.
    if (m_fileListMenu->isEmpty())
        return;
    m_pTabFileListBtn->setDown(true);
    // Above the button where there is no room below it, rather than over it.
    m_fileListMenu->popup(button.bottomLeft(), button);
}

void ZDrovTabBarImpl::onFileListMenuAboutToHide()
{
    // If the press that closes the menu also reaches the button, the flag goes false, so the click
    // that follows closes the list instead of opening it again.
    m_fileListClickable = !passesOnHidingPress(qobject_cast<QWidget *>(sender()), globalRect(m_pTabFileListBtn));
    m_pTabFileListBtn->setDown(false);
}

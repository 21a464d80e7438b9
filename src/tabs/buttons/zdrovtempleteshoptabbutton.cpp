/*
 * Sizes and paints a button like a tab through the style, and keeps its pressed look in step with
 * the mouse. A right-button release queues popupMenu() instead of running the menu inside the
 * mouse event. The button may be deleted during a click or while the menu runs, so both places
 * check a QPointer before they touch a member again. m_menuShown links popupMenu() to
 * paintEvent(), which drops the hover look while it is set.
 */
#include "zdrovtempleteshoptabbutton.h"

#include "app/zdrovapplication.h"
#include "dozovov/app/zcoreapplication.h"
#include "dozovov/theme/zdrawhelper.h"
#include "dozovov/theme/zliteui.h"
#include "style/metrics/zdrovstyle.h"
#include "tabs/menus/ztempleteshopfakebtntabmenu.h"
#include "tabs/tab/zdrovtabdelegateclosebutton.h"
#include "tabs/tab/zopacitymorphhelp.h"
#include "templateshop.h"

#include <QCursor>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

namespace {

constexpr int WidthAroundText = 41;
// Kept whether or not the button has an icon.
constexpr int WidthOfIcon = 24;

} // namespace

ZDrovTempleteShopTabButton::ZDrovTempleteShopTabButton(QWidget *parent)
    : ZDrovFakeTabButton(parent, LargeSize)
{
    setUpFakeTab(ZCoreApplication::currentLanguageStr() != QLatin1String("ja_JP")
                     ? ZDrawHelper::loadIcon("Tab_Plexafake")
                     : QIcon());
    connect(m_closeButton, &ZDrovTabDelegateCloseButton::btnClicked, this,
            &ZDrovTempleteShopTabButton::onCloseBtnClicked);
}

ZDrovTempleteShopTabButton::~ZDrovTempleteShopTabButton() = default;

void ZDrovTempleteShopTabButton::noLongerShowFromMenu()
{
    setTempleteShopTabShow(false);
    closeFromMenu();
}

QSize ZDrovTempleteShopTabButton::sizeHint() const
{
    // If both scalings leave their values unchanged, a text 60 pixels wide gives 41 + 60 + 24 =
    // 125, before m_extendMargins is added.
    const int width = int(ZLiteStyle::dpiScaled(WidthAroundText) + fontMetrics().horizontalAdvance(text()))
                      + ZLiteStyle::scaled(WidthOfIcon);
    const int height = ZDrovStyle::pixelMetric(style(), ZDrovStyle::PM_DrovTabBodyHeight);
    return QSize(width, height).grownBy(m_extendMargins);
}

void ZDrovTempleteShopTabButton::mousePressEvent(QMouseEvent *event)
{
    ZLiteButton::mousePressEvent(event);
    if (event->button() == Qt::LeftButton)
        setPressedLook(true, true);
}

void ZDrovTempleteShopTabButton::mouseReleaseEvent(QMouseEvent *event)
{
    // The click may remove the button.
    const QPointer<ZDrovTempleteShopTabButton> self = this;
    ZLiteButton::mouseReleaseEvent(event);
    if (!self)
        return;
    if (event->button() == Qt::LeftButton)
        setPressedLook(false, true);
    else if (event->button() == Qt::RightButton)
        QMetaObject::invokeMethod(this, &ZDrovTempleteShopTabButton::popupMenu, Qt::QueuedConnection);
}

void ZDrovTempleteShopTabButton::paintEvent(QPaintEvent *)
{
    ZDrovStyleTab option;
    option.initFrom(this);
    // initFrom() takes the hover state from the widget, so it can be cleared only after that call.
    if (m_menuShown || (drovApp && drovApp->isOpenPreviewInShellless()))
        option.state.setFlag(QStyle::State_MouseOver, false);
    option.state.setFlag(QStyle::State_Sunken, m_pressed);
    option.icon = icon();
    option.text = text();
    option.tabOpacity = m_opacityMorph->opacity();
    option.drawShadow = false;
    QPainter painter(this);
    style()->drawControl(ZDrovStyle::CE_DrovTemplateShopFakeTab, &option, &painter, this);
}

void ZDrovTempleteShopTabButton::onCloseBtnClicked()
{
    // Deferred, because this runs inside a signal of m_closeButton: a direct delete would destroy
    // the button while that signal is still being delivered.
    deleteLater();
}

void ZDrovTempleteShopTabButton::popupMenu()
{
    m_menuShown = true;
    QMetaObject::invokeMethod(this, &ZDrovTempleteShopTabButton::updateWidget, Qt::QueuedConnection);

    // The window may close the button while the menu runs.
    const QPointer<ZDrovTempleteShopTabButton> self = this;
    {
        // The block ends the menu's life before the check below, so its destructor has run by the
        // time the button is used again.
        ZTempleteShopFakeBtnTabMenu menu(nullptr);
        menu.setTabButton(this);
        menu.setProperty(ZLiteUi::Prop_QtSpyName, QStringLiteral("ZTempleteShopFakeBtnTabMenu"));
        menu.loadDefaults();
        menu.showMenu(QCursor::pos());
    }
    if (!self)
        return;
    // Queued, so it runs after the flag below is cleared and finds the menu already marked as
    // closed.
    QMetaObject::invokeMethod(this, &ZDrovTempleteShopTabButton::updateAfterMenuExit, Qt::QueuedConnection);
    m_menuShown = false;
}

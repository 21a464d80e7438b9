#include "zdrovtempleteshoptabbutton.h"

#include "dozovov/app/zcoreapplication.h"
#include "dozovov/theme/zdrawhelper.h"
#include "dozovov/theme/zliteui.h"
#include "dozovov/theme/zrtlhelper.h"
#include "dozovov/theme/zuiopt.h"
#include "previewpress.h"
#include "style/metrics/zdrovstyle.h"
#include "tabs/menus/ztempleteshopfakebtntabmenu.h"
#include "tabs/tab/zdrovtabdelegateclosebutton.h"
#include "tabs/tab/zopacitymorphhelp.h"
#include "templateshop.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QtWidgets/private/qwidget_p.h>

namespace {

constexpr int CloseButtonSide = 16;
constexpr int WidthAroundText = 41;
// Kept whether or not the button has an icon.
constexpr int WidthOfIcon = 24;

QMargins applicationMargins(ZDrovStyle::ZMargnsMetric key)
{
    return ZDrovStyle::marginsMetric(QApplication::style(), key);
}

} // namespace

ZDrovTempleteShopTabButton::ZDrovTempleteShopTabButton(QWidget *parent)
    : ZLiteButton(parent, static_cast<SizeType>(2))
{
    setMouseTracking(true);
    m_opacityMorph = new ZOpacityMorphHelp(this, this);
    m_extendMargins = ZDrovStyle::marginsMetric(style(), ZDrovStyle::MM_DrovTabBackground);
    const QMargins outward = -m_extendMargins;
    QWidgetPrivate::get(this)->setLayoutItemMargins(outward.left(), outward.top(), outward.right(), outward.bottom());
    setContentsMargins(m_extendMargins);
    if (ZCoreApplication::currentLanguageStr() != QLatin1String("ja_JP"))
        setIcon(ZDrawHelper::loadIcon("Tab_Plexafake"));

    m_closeButton = new ZDrovTabDelegateCloseButton(this, true);
    m_closeButton->setFixedSize(ZLiteStyle::dpiScaledSize(CloseButtonSide, CloseButtonSide));
    updateCloseButtonGeometry();
    m_closeButton->setVisible(false);
    connect(m_closeButton, &ZDrovTabDelegateCloseButton::btnClicked, this,
            &ZDrovTempleteShopTabButton::onCloseBtnClicked);
}

ZDrovTempleteShopTabButton::~ZDrovTempleteShopTabButton() = default;

void ZDrovTempleteShopTabButton::closeFromMenu()
{
    m_closedByMenu = true;
}

void ZDrovTempleteShopTabButton::noLongerShowFromMenu()
{
    setTempleteShopTabShow(false);
    m_closedByMenu = true;
}

void ZDrovTempleteShopTabButton::updateCloseButtonGeometry()
{
    if (!m_closeButton)
        return;
    const QMargins extend = applicationMargins(ZDrovStyle::MM_DrovTabBackground);
    const int top = ZDrovStyle::pixelMetric(style(), ZDrovStyle::PM_DrovTabTopOffset) + extend.top();
    const int right = ZDrovStyle::marginsMetric(style(), ZDrovStyle::MM_DrovTabContent).right() + extend.right();
    QRect area = rect().adjusted(0, top, -right, 0);
    const QRect place = zuiopt::cutRectRight(area, m_closeButton->size()).adjusted(0, 1, 0, 0);
    m_closeButton->setGeometry(ZRTLHelper::toVisualRect(place, rect()));
}

QSize ZDrovTempleteShopTabButton::sizeHint() const
{
    const int width = int(ZLiteStyle::dpiScaled(WidthAroundText) + fontMetrics().horizontalAdvance(text()))
                      + ZLiteStyle::scaled(WidthOfIcon);
    const int height = ZDrovStyle::pixelMetric(style(), ZDrovStyle::PM_DrovTabBodyHeight);
    return QSize(width, height).grownBy(m_extendMargins);
}

bool ZDrovTempleteShopTabButton::event(QEvent *event)
{
    return replacePressInPreview(this, event) || ZLiteButton::event(event);
}

void ZDrovTempleteShopTabButton::mousePressEvent(QMouseEvent *event)
{
    ZLiteButton::mousePressEvent(event);
    if (event->button() == Qt::LeftButton) {
        m_pressed = true;
        m_opacityMorph->setPressed(true);
        emit tabCheckChanged(true);
    }
}

void ZDrovTempleteShopTabButton::mouseReleaseEvent(QMouseEvent *event)
{
    // The click may remove the button.
    const QPointer<ZDrovTempleteShopTabButton> self = this;
    ZLiteButton::mouseReleaseEvent(event);
    if (!self)
        return;
    if (event->button() == Qt::LeftButton) {
        m_pressed = false;
        m_opacityMorph->setPressed(false);
        emit tabCheckChanged(false);
    } else if (event->button() == Qt::RightButton) {
        QMetaObject::invokeMethod(this, &ZDrovTempleteShopTabButton::popupMenu, Qt::QueuedConnection);
    }
}

void ZDrovTempleteShopTabButton::enterEvent(QEvent *event)
{
    ZLiteButton::enterEvent(event);
    emit tabHoverChanged(true);
}

void ZDrovTempleteShopTabButton::leaveEvent(QEvent *event)
{
    ZLiteButton::leaveEvent(event);
    emit tabHoverChanged(false);
}

void ZDrovTempleteShopTabButton::paintEvent(QPaintEvent *)
{
    ZDrovStyleTab option;
    option.initFrom(this);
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

void ZDrovTempleteShopTabButton::resizeEvent(QResizeEvent *event)
{
    ZLiteButton::resizeEvent(event);
    updateCloseButtonGeometry();
}

void ZDrovTempleteShopTabButton::onCloseBtnClicked()
{
    deleteLater();
}

void ZDrovTempleteShopTabButton::popupMenu()
{
    m_menuShown = true;
    QMetaObject::invokeMethod(this, &ZDrovTempleteShopTabButton::updateWidget, Qt::QueuedConnection);

    // The window may close the button while the menu runs.
    const QPointer<ZDrovTempleteShopTabButton> self = this;
    {
        ZTempleteShopFakeBtnTabMenu menu(nullptr);
        menu.setTabButton(this);
        menu.setProperty(ZLiteUi::Prop_QtSpyName, QStringLiteral("ZTempleteShopFakeBtnTabMenu"));
        menu.loadDefaults();
        menu.showMenu(QCursor::pos());
    }
    if (!self)
        return;
    QMetaObject::invokeMethod(this, &ZDrovTempleteShopTabButton::updateAfterMenuExit, Qt::QueuedConnection);
    m_menuShown = false;
}

void ZDrovTempleteShopTabButton::updateWidget()
{
    update();
}

void ZDrovTempleteShopTabButton::updateAfterMenuExit()
{
    update();
    if (m_closedByMenu)
        deleteLater();
}

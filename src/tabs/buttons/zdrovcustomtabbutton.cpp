#include "zdrovcustomtabbutton.h"

#include "app/zdrovapplication.h"
#include "dozovov/theme/zdrawhelper.h"
#include "dozovov/theme/zrtlhelper.h"
#include "mainwindow/window/zdrovcentralarea.h"
#include "mainwindow/zdrovmainwindow.h"
#include "plexafaketab.h"
#include "previewpress.h"
#include "style/metrics/zdrovstyle.h"
#include "tabs/tab/zdrovtab.h"
#include "tabs/tab/zdrovtabdelegateclosebutton.h"
#include "tabs/tab/zopacitymorphhelp.h"
#include "util/settings/zdrovutils.h"
#include "zdrovplexatabbutton.h"

#include <QMouseEvent>
#include <QPainter>
#include <QtWidgets/private/qwidget_p.h>

namespace {
constexpr int CloseButtonSide = 16;
} // namespace

ZDrovCustomTabButton::ZDrovCustomTabButton(QWidget *parent, const QString &id, const QString &text, const QString &url,
                                           const QString &iconData)
    : ZLiteButton(parent, static_cast<SizeType>(2))
    , m_id(id)
    , m_text(text)
    , m_url(url)
    , m_iconData(iconData)
{
    setMouseTracking(true);
    m_opacityMorph = new ZOpacityMorphHelp(this, this);
    m_extendMargins = ZDrovStyle::marginsMetric(style(), ZDrovStyle::MM_DrovTabBackground);
    // Layouts place the visible tab, and the margins reach past it.
    const QMargins outward = -m_extendMargins;
    QWidgetPrivate::get(this)->setLayoutItemMargins(outward.left(), outward.top(), outward.right(), outward.bottom());
    setContentsMargins(m_extendMargins);
    setIcon(ZDrawHelper::loadIcon("Tab_Plexafake"));

    m_closeButton = new ZDrovTabDelegateCloseButton(this, true);
    m_closeButton->setFixedSize(ZLiteStyle::dpiScaledSize(CloseButtonSide, CloseButtonSide));
    m_closeButton->setGeometry(
        ZRTLHelper::toVisualRect(plexafaketab::normalCloseButtonRect(this, m_closeButton->size()), rect()));
    m_closeButton->hide();
    connect(m_closeButton, &ZDrovTabDelegateCloseButton::btnClicked, this, &ZDrovCustomTabButton::onCloseBtnClicked);
}

ZDrovCustomTabButton::~ZDrovCustomTabButton() = default;

QSize ZDrovCustomTabButton::sizeHint() const
{
    const QSize size = plexafaketab::sizeHint(this, fontMetrics().horizontalAdvance(text()), false);
    return compressedSizeHint(size, plexafaketab::PlexaPageType, style()).grownBy(m_extendMargins);
}

void ZDrovCustomTabButton::onBtnClicked(bool)
{
    ZDrovMainWindow *window = ZDrovApplication::findRelativeDrovMainWindow(this);
    ZDrovCentralArea *area = window ? window->centralArea() : nullptr;
    if (!area)
        return;
    area->addBrowserPage(m_url, true, ZDrovPage::pageBrowser, nullptr, {}, {});
    deleteLater();
}

bool ZDrovCustomTabButton::event(QEvent *event)
{
    return replacePressInPreview(this, event) || ZLiteButton::event(event);
}

void ZDrovCustomTabButton::mousePressEvent(QMouseEvent *event)
{
    ZLiteButton::mousePressEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    m_pressed = true;
    m_opacityMorph->setPressed(true);
    emit tabCheckChanged(true);
}

void ZDrovCustomTabButton::mouseReleaseEvent(QMouseEvent *event)
{
    // The click removes the button.
    const QPointer<ZDrovCustomTabButton> self = this;
    ZLiteButton::mouseReleaseEvent(event);
    if (!self || event->button() != Qt::LeftButton)
        return;
    m_pressed = false;
    m_opacityMorph->setPressed(false);
    emit tabCheckChanged(false);
}

void ZDrovCustomTabButton::enterEvent(QEvent *event)
{
    ZLiteButton::enterEvent(event);
    emit tabHoverChanged(true);
}

void ZDrovCustomTabButton::leaveEvent(QEvent *event)
{
    ZLiteButton::leaveEvent(event);
    emit tabHoverChanged(false);
}

void ZDrovCustomTabButton::paintEvent(QPaintEvent *)
{
    ZDrovStyleTab option;
    plexafaketab::initStyleOption(this, &option, m_menuShown, m_pressed);
    option.drawFocusFrame = false;
    option.icon = icon();
    option.tabOpacity = m_opacityMorph->opacity();
    option.iconOnly = false;
    option.text = text();
    QPainter painter(this);
    style()->drawControl(ZDrovStyle::CE_DrovPlexaFakeTab, &option, &painter, this);
}

void ZDrovCustomTabButton::resizeEvent(QResizeEvent *event)
{
    ZLiteButton::resizeEvent(event);
    m_closeButton->setGeometry(
        ZRTLHelper::toVisualRect(plexafaketab::normalCloseButtonRect(this, m_closeButton->size()), rect()));
}

void ZDrovCustomTabButton::onCloseBtnClicked()
{
    QHash<QString, QString> params = {{"page_element", "ardotab_close"}};
    postPlexaStatistic("plexa_pcmall_click", params);
    deleteLater();
}

void ZDrovCustomTabButton::updateWidget()
{
    update();
}

void ZDrovCustomTabButton::updateAfterMenuExit()
{
    update();
    if (m_closedFlag)
        deleteLater();
}

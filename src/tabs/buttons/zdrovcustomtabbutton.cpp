#include "zdrovcustomtabbutton.h"

#include "app/zdrovapplication.h"
#include "dozovov/theme/zdrawhelper.h"
#include "mainwindow/window/zdrovcentralarea.h"
#include "mainwindow/zdrovmainwindow.h"
#include "plexafaketab.h"
#include "style/metrics/zdrovstyle.h"
#include "tabs/tab/zdrovtabdelegateclosebutton.h"
#include "tabs/tab/zopacitymorphhelp.h"
#include "zdrovplexatabbutton.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

ZDrovCustomTabButton::ZDrovCustomTabButton(QWidget *parent, const QString &id, const QString &text, const QString &url,
                                           const QString &iconData)
    : ZDrovFakeTabButton(parent, LargeSize)
    , m_id(id)
    , m_text(text)
    , m_url(url)
    , m_iconData(iconData)
{
    setUpFakeTab(ZDrawHelper::loadIcon("Tab_Plexafake"));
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

void ZDrovCustomTabButton::mousePressEvent(QMouseEvent *event)
{
    ZLiteButton::mousePressEvent(event);
    if (event->button() == Qt::LeftButton)
        setPressedLook(true, true);
}

void ZDrovCustomTabButton::mouseReleaseEvent(QMouseEvent *event)
{
    // The click removes the button.
    const QPointer<ZDrovCustomTabButton> self = this;
    ZLiteButton::mouseReleaseEvent(event);
    if (self && event->button() == Qt::LeftButton)
        setPressedLook(false, true);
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

void ZDrovCustomTabButton::onCloseBtnClicked()
{
    QHash<QString, QString> params = {{"page_element", "ardotab_close"}};
    postPlexaStatistic("plexa_pcmall_click", params);
    deleteLater();
}

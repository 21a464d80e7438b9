#include "zdrovdockpanelbasicpage.h"

#include "dozovov/theme/zlitestyle.h"
#include "titleactionbutton.h"
#include "zdrovdockpanelpagetitlebar.h"

#include <QEvent>
#include <QSizePolicy>

namespace {
// The message centre's panel has a taller frame above it.
constexpr double MessageCenterTitleTop = 5.0;
} // namespace

ZDrovDockPanelBasicPage::ZDrovDockPanelBasicPage(QWidget *parent)
    : QWidget(parent)
{
}

void ZDrovDockPanelBasicPage::setTitleBarVisible(bool visible)
{
    if (visible)
        ensureTitleBar();
    if (m_titleBar && m_titleBar->isVisibleTo(this) != visible)
        m_titleBar->setVisible(visible);
}

void ZDrovDockPanelBasicPage::setTitleButtonVisible(TitleActionButton button, bool visible)
{
    if (visible)
        ensureTitleBar()->addActionButton(button);
    if (!m_titleBar)
        return;
    if (QWidget *action = m_titleBar->actionButton(button))
        action->setVisible(visible);
    layoutTitleBar();
}

void ZDrovDockPanelBasicPage::setTitleActionButtonVisible(int button, bool visible)
{
    setTitleButtonVisible(TitleActionButton(button), visible);
}

void ZDrovDockPanelBasicPage::setPanelType(ZDrovPanel::eDockPanelType type)
{
    m_panelType = type;
    if (m_titleBar)
        m_titleBar->setPanelType(type);
    layoutTitleBar();
}

void ZDrovDockPanelBasicPage::setUpAsPanelPage(const QString &name)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setObjectName(name);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setTitleBarVisible(true);
    setTitleButtonVisible(CloseButton, true);
}

QWidget *ZDrovDockPanelBasicPage::titleActionButton(TitleActionButton button) const
{
    return m_titleBar ? m_titleBar->actionButton(button) : nullptr;
}

bool ZDrovDockPanelBasicPage::event(QEvent *event)
{
    if (event->type() == QEvent::Move || event->type() == QEvent::Resize)
        layoutTitleBar();
    return QWidget::event(event);
}

ZDrovDockPanelPageTitleBar *ZDrovDockPanelBasicPage::ensureTitleBar()
{
    if (!m_titleBar) {
        m_titleBar = new ZDrovDockPanelPageTitleBar(this);
        m_titleBar->setPanelType(m_panelType);
        connect(m_titleBar, &ZDrovDockPanelPageTitleBar::buttonClicked, this,
                &ZDrovDockPanelBasicPage::titleButtonClicked);
        layoutTitleBar();
    }
    return m_titleBar;
}

void ZDrovDockPanelBasicPage::layoutTitleBar()
{
    if (!m_titleBar)
        return;
    const int top = m_panelType == ZDrovPanel::MsgCenterPanel ? ZLiteStyle::scaled(MessageCenterTitleTop) : 0;
    m_titleBar->setGeometry(0, top, width(), m_titleBar->sizeHint().height());
}

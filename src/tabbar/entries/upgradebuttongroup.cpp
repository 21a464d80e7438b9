#include "upgradebuttongroup.h"

#include "dozovov/theme/zlitestyle.h"
#include "dozovov/widgets/zseparatorline.h"
#include "mainwindow/header/zdrovcollapsablewidget.h"
#include "update/frontend/zdrovardoupdateproxy.h"
#include "update/frontend/zupgradebtnontabbar2024.h"
#include "util/widgets/zdrovtabfilelistbutton.h"

#include <QBoxLayout>
#include <QCursor>
#include <QEvent>

namespace {

constexpr QMargins SeparatorMargins(3, 0, 2, 0);
constexpr int GapBeforeSeparator = 5;

ZLiteButton *createButton(QWidget *parent)
{
    const auto *updates = ZDrovArdoUpdateProxy::instance();
    if (updates && updates->isUpgradeOptimize())
        return new ZUpgradeBtnOnTabBar2024(parent);
    return new ZDrovCollapsableWidget<ZDrovTabFileListButton>(parent);
}

} // namespace

UpgradeButtonGroup::UpgradeButtonGroup(QWidget *parent, bool horizontal)
    : QWidget(parent)
    , m_layout(new QBoxLayout(horizontal ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom, this))
    , m_separator(new ZSeparatorLine(this, horizontal ? Qt::Vertical : Qt::Horizontal))
    , m_button(createButton(parent))
{
    m_layout->setContentsMargins({});
    m_separator->setMargin(ZLiteStyle::dpiScaledMargins(SeparatorMargins));
    m_button->installEventFilter(this);
}

ZSeparatorLine *UpgradeButtonGroup::separator() const
{
    return m_separator;
}

ZLiteButton *UpgradeButtonGroup::button() const
{
    return m_button;
}

QSize UpgradeButtonGroup::minimumSizeHint() const
{
    QSize size = sizeHint();
    if (!m_button || !m_button->isVisible())
        return size;
    int width = m_button->minimumSizeHint().width();
    if (m_separator && m_separator->isVisible())
        width += GapBeforeSeparator + m_separator->width();
    size.setWidth(qMax(size.width(), width));
    return size;
}

bool UpgradeButtonGroup::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_button && m_separator && (event->type() == QEvent::Show || event->type() == QEvent::Hide))
        m_separator->setVisible(m_button->isVisible());
    return QWidget::eventFilter(watched, event);
}

void UpgradeButtonGroup::enterEvent(QEvent *event)
{
    ZDrovArdoUpdateProxy *updates = ZDrovArdoUpdateProxy::instance();
    if (m_button && updates && updates->getUpdateInfo().preupgrade == QLatin1String("nonpre")) {
        if (updates->isUpgradeButtonLoadingStatus()) {
            m_button->setToolTip({});
            updates->setUpdatePanelAutoShow(true, this, UpgradePopTitleBar);
        } else if (updates->isClickBtnToUpdateDirectly()) {
            m_button->setToolTip(tr("There is a new version of Ardo Rizoze. Update right"));
        } else {
            m_button->setToolTip({});
        }
    }
    QWidget::enterEvent(event);
}

void UpgradeButtonGroup::leaveEvent(QEvent *event)
{
    // The panel that a hover opened may lie over the group: a leave into it keeps the panel.
    const QRect onScreen(mapToGlobal(QPoint(0, 0)), size());
    if (onScreen.contains(QCursor::pos()))
        return;
    if (ZDrovArdoUpdateProxy *updates = ZDrovArdoUpdateProxy::instance())
        updates->setUpdatePanelAutoShow(false, this, UpgradePopTitleBar);
    QWidget::leaveEvent(event);
}

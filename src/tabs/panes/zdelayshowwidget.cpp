#include "zdelayshowwidget.h"

#include <QApplication>

ZDelayShowWidget::ZDelayShowWidget(QWidget *parent)
    : QWidget(parent)
{
    m_showTimer.setSingleShot(true);
    m_hideTimer.setSingleShot(true);
    connect(&m_showTimer, &QTimer::timeout, this, &ZDelayShowWidget::onDelayShow);
    connect(&m_hideTimer, &QTimer::timeout, this, &ZDelayShowWidget::onDelayHide);
}

void ZDelayShowWidget::delayShow()
{
    m_showTimer.stop();
    m_hideTimer.stop();
    m_showTimer.start(m_showDelay);
}

void ZDelayShowWidget::delayHide()
{
    m_showTimer.stop();
    m_hideTimer.start(m_hideDelay);
}

void ZDelayShowWidget::nondelayShow()
{
    m_showTimer.stop();
    doShow();
}

void ZDelayShowWidget::doShow()
{
    watchApplication();
    if (!updateContent())
        return;
    updatePosition();
    adjustSize();
    show();
}

void ZDelayShowWidget::doHide()
{
    if (!isCursorOver())
        hide();
}

void ZDelayShowWidget::watchApplication()
{
    // A second installation replaces the first.
    qApp->installEventFilter(this);
}

bool ZDelayShowWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != qApp)
        return false;
    if (event->type() != QEvent::ApplicationDeactivate && event->type() != QEvent::ActivationChange)
        return false;
    qApp->removeEventFilter(this);
    hide();
    return true;
}

void ZDelayShowWidget::onDelayShow()
{
    doShow();
}

void ZDelayShowWidget::onDelayHide()
{
    doHide();
}

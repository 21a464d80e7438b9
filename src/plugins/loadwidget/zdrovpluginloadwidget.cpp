#include "zdrovpluginloadwidget.h"

#include "util/unimplemented.h"

ZDrovPluginLoadWidget::ZDrovPluginLoadWidget(QWidget *parent, const QString &source)
    : QWidget(parent)
    , m_parent(parent)
    , m_source(source)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovPluginLoadWidget::setVisible(bool visible)
{
    DROV_UNIMPLEMENTED();
    QWidget::setVisible(visible);
}

QSize ZDrovPluginLoadWidget::sizeHint() const
{
    DROV_UNIMPLEMENTED();
    return QWidget::sizeHint();
}

void ZDrovPluginLoadWidget::onLoadSuccess()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovPluginLoadWidget::onLoadFailed()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovPluginLoadWidget::onLoadProgress(double)
{
    DROV_UNIMPLEMENTED();
}

void ZDrovPluginLoadWidget::onClose()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovPluginLoadWidget::on_lbFeedback_linkActivated()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovPluginLoadWidget::on_retryBtn_click()
{
    DROV_UNIMPLEMENTED();
}

void ZDrovPluginLoadWidget::showPanel(QWidget *)
{
    DROV_UNIMPLEMENTED();
}

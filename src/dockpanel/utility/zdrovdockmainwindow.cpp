#include "zdrovdockmainwindow.h"

#include "dozovov/theme/gaussianblur.h"
#include "dozovov/theme/zdrawhelper.h"

#include <QPainter>
#include <QStyleOption>

ZDrovDockMainWindow::ZDrovDockMainWindow(QWidget *parent)
    : QMainWindow(parent)
{
    setObjectName("dockContainerArea");
    setAttribute(Qt::WA_DontCreateNativeAncestors);
    setWindowFlags(Qt::Widget);
    setAttribute(Qt::WA_NoSystemBackground);
}

ZDrovDockMainWindow::~ZDrovDockMainWindow() = default;

void ZDrovDockMainWindow::paintEvent(QPaintEvent *)
{
    const QString themeClass = centralWidget() ? centralWidget()->metaObject()->className() : "";
    if (!ZDrawHelper::hasThemeClass(themeClass))
        return;
    if (!m_blurSupport)
        m_blurSupport = gaussianblur::createFakeGaussianBlurSupport(this);
    if (m_blurSupport->isEnabled())
        return;
    QPainter painter(this);
    QStyleOption option;
    option.initFrom(this);
    ZDrawHelper::drawBackGround(&painter, rect(), themeClass, &option);
}

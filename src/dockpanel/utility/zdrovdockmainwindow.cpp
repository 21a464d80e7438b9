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
    setAttribute(Qt::WA_NativeWindow, false);
    setWindowFlags(Qt::Widget);
    setAutoFillBackground(false);
    setAttribute(Qt::WA_NoSystemBackground);
}

ZDrovDockMainWindow::~ZDrovDockMainWindow() = default;

void ZDrovDockMainWindow::paintEvent(QPaintEvent *event)
{
    const QString themeClass = centralWidget() ? centralWidget()->metaObject()->className() : "";
    if (!ZDrawHelper::hasThemeClass(themeClass))
        return;
    if (!m_blurSupport)
        m_blurSupport = gaussianblur::createFakeGaussianBlurSupport(this);
    // The blur paints the background itself.
    if (m_blurSupport && m_blurSupport->isEnabled()) {
        QMainWindow::paintEvent(event);
        return;
    }
    QPainter painter(this);
    QStyleOption option;
    option.initFrom(this);
    ZDrawHelper::drawBackGround(&painter, rect(), themeClass, &option);
}

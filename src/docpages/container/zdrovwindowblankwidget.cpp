/*
 * Paints the placeholder as a themed background, or leaves it unpainted while the blur effect is
 * in force.
 */
#include "zdrovwindowblankwidget.h"

#include "app/zdrovapplication.h"
#include "dozovov/theme/zdrawhelper.h"
#include "dozovov/theme/zliteui.h"
#include "mainwindow/window/zdrovaero.h"

#include <QPainter>
#include <QStyleOption>

ZDrovWindowBlankWidget::ZDrovWindowBlankWidget(QWidget *parent)
    : QWidget(parent)
{
    setProperty(ZLiteUi::Prop_CustomAccessibleRole, 0);
    // Keeps the parents from turning native along with this widget when it becomes a native window
    // below.
    setAttribute(Qt::WA_DontCreateNativeAncestors);
    // Only a native window can cover the container, which is one.
    if (!drovApp->isDrovShelllessMode())
        setAttribute(Qt::WA_NativeWindow);
}

void ZDrovWindowBlankWidget::paintEvent(QPaintEvent *)
{
    if (drovApp->aero() && drovApp->aero()->isGaussianBlurEffectActualEnabled())
        return;
    QPainter painter(this);
    QStyleOption option;
    option.initFrom(this);
    // The dynamic class name is passed, so a subclass with its own Q_OBJECT is drawn under its own
    // name.
    ZDrawHelper::drawBackGround(&painter, rect(), metaObject()->className(), &option);
}

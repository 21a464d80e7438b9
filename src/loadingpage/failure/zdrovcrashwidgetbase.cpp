/*
 * Gives both kinds of failure page a native window and a common themed background.
 */
#include "zdrovcrashwidgetbase.h"

#include "failurepage.h"

ZDrovCrashWidgetBase::ZDrovCrashWidgetBase(QWidget *parent)
    : QWidget(parent)
{
    // Keeps the ancestors from being made native along with this widget.
    setAttribute(Qt::WA_DontCreateNativeAncestors);
    setAttribute(Qt::WA_NativeWindow);
}

void ZDrovCrashWidgetBase::paintEvent(QPaintEvent *)
{
    failurepage::paintBackground(this, "ZDrovCrashWidget");
}

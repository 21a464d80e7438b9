/*
 * Puts the launch-failure content in the middle of the page at the first call; later calls find
 * the layout and change nothing.
 */
#include "zdrovlacunchfailcrashwidget.h"

#include "zdrovlaunchfailcrashcontentwidget.h"

#include <QGridLayout>

void ZDrovLacunchFailCrashWidget::showCrashPage(bool)
{
    if (!layout())
        buildContent();
}

void ZDrovLacunchFailCrashWidget::buildContent()
{
    auto *grid = new QGridLayout(this);
    grid->addWidget(new ZDrovLaunchFailCrashContentWidget(this), 0, 0, Qt::AlignCenter);
}

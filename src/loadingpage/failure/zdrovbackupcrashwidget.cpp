/*
 * Builds the crash panel on the first showing and refreshes it at every later one, so the panel
 * and what it remembers last as long as the page. Activated subpages are passed on to the panel by
 * signal.
 */
#include "zdrovbackupcrashwidget.h"

#include "app/zdrovapplication.h"
#include "failurepage.h"
#include "mainwindow/window/zdrovaero.h"
#include "pages/model/zdrovsubpage.h"
#include "zdrovwindowcrashcenterwidget.h"

void ZDrovBackupCrashWidget::showCrashPage(bool newCrash)
{
    if (!m_centerWidget)
        initUi();
    show();
    m_centerWidget->refresh(newCrash);
}

void ZDrovBackupCrashWidget::initUi()
{
    m_centerWidget = new ZDrovWindowCrashCenterWidget(this);
    failurepage::placeOffCentre(this, m_centerWidget);
    connect(this, &ZDrovCrashWidgetBase::subPageActivated, m_centerWidget,
            &ZDrovWindowCrashCenterWidget::subPageActivated);
}

// Before the first showCrashPage() there is no focus chain to enter, and the key is ignored.
void ZDrovBackupCrashWidget::setNavigationFocus(int keyType)
{
    if (m_centerWidget)
        failurepage::enterFocusChain(m_centerWidget->focusChain(), keyType);
}

void ZDrovBackupCrashWidget::paintEvent(QPaintEvent *event)
{
    // While the blur effect is really on, the base class's themed background is left out.
    if (!drovApp->aero() || !drovApp->aero()->isGaussianBlurEffectActualEnabled())
        ZDrovCrashWidgetBase::paintEvent(event);
}

/*
 * Builds the file-not-found panel at the first showing and has it refresh its path at each one.
 * Activations reach the panel only once it exists; earlier ones are not kept, and updateFilePath()
 * reads the current document instead.
 */
#include "zdrovnotfoundwidget.h"

#include "app/zdrovapplication.h"
#include "dozovov/core/inputaids.h"
#include "failurepage.h"
#include "pages/model/zdrovsubpage.h"
#include "zdrovnotfoundfilecenterwidget.h"

ZDrovNotFoundWidget::ZDrovNotFoundWidget(QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_DontCreateNativeAncestors);
    // In shell-less mode no native window is asked for.
    if (!drovApp->isDrovShelllessMode())
        setAttribute(Qt::WA_NativeWindow);
}

void ZDrovNotFoundWidget::ensureShown()
{
    if (!m_centerWidget)
        _initPage();
    show();
    m_centerWidget->updateFilePath();
}

void ZDrovNotFoundWidget::_initPage()
{
    m_centerWidget = new ZDrovNotFoundFileCenterWidget(this);
    failurepage::placeOffCentre(this, m_centerWidget);
    connect(this, &ZDrovNotFoundWidget::subPageActivated, m_centerWidget,
            &ZDrovNotFoundFileCenterWidget::onSubPageActivated);
}

void ZDrovNotFoundWidget::notifyClientFocusNavigate(int key)
{
    // The key is ignored before the first showing and while keyboard accessibility is off.
    if (m_centerWidget && dozovov::isAccessibilityKeyboardEnabled())
        failurepage::enterFocusChain(m_centerWidget->focusChain(), key);
}

void ZDrovNotFoundWidget::paintEvent(QPaintEvent *)
{
    failurepage::paintBackground(this, "ZDrovNotFoundWidget");
}

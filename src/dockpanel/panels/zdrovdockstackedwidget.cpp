/*
 * Puts a positive width hint in place of the stack's own width; the height stays.
 */
#include "zdrovdockstackedwidget.h"

QSize ZDrovDockStackedWidget::sizeHint() const
{
    QSize hint = QStackedWidget::sizeHint();
    if (m_widthHint > 0)
        hint.setWidth(m_widthHint);
    return hint;
}

/*
 * Gives centre widgets their shared sizing, a test on their parameters and a themed background.
 */
#include "zdrovcustomcenterwidgetbase.h"

#include "dozovov/theme/zlitestyle.h"
#include "loadingpage/failure/failurepage.h"

#include <QVariantMap>

int ZDrovCustomCenterWidgetBase::scaled(int length)
{
    // At a dpi() of 1.5 a length of 20 stays 20; from 2.0 on, ZLiteStyle scales it.
    return ZLiteStyle::dpi() < 2.0 ? length : ZLiteStyle::scaled(length);
}

void ZDrovCustomCenterWidgetBase::setPixelSize(QWidget *widget, int size)
{
    QFont font = widget->font();
    font.setPixelSize(scaled(size));
    widget->setFont(font);
}

bool ZDrovCustomCenterWidgetBase::isConversion(const QVariantMap &params)
{
    return params.value("source").toString() == "rightmenu2pdf";
}

void ZDrovCustomCenterWidgetBase::paintEvent(QPaintEvent *)
{
    // metaObject() is virtual, so a subclass with Q_OBJECT passes its own class name here.
    failurepage::paintBackground(this, metaObject()->className());
}

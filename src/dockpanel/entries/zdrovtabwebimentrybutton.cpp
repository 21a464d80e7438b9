#include "zdrovtabwebimentrybutton.h"

#include "dozovov/theme/zdrawhelper.h"
#include "dozovov/theme/zlitestyle.h"
#include "zwebimdockpanelproxy.h"

#include <QPainter>

namespace {

constexpr char RedPointProperty[] = "redPoint";
constexpr double RedPointRadius = 4.0;
const QColor RedPointFallback(221, 51, 50, 255);

} // namespace

ZDrovTabWebIMEntryButton::ZDrovTabWebIMEntryButton(QWidget *parent)
    : ZDrovTabFileListButton(parent)
{
}

ZDrovTabWebIMEntryButton::~ZDrovTabWebIMEntryButton()
{
    if (m_registered)
        ZWebIMDockPanelProxy::instance()->removeButton(this);
}

void ZDrovTabWebIMEntryButton::setClickingStyle(bool on)
{
    ZDrovTabFileListButton::setClickingStyle(on);
    if (on)
        ZWebIMDockPanelProxy::instance()->clearRedPoint();
}

void ZDrovTabWebIMEntryButton::updateRedPointState(bool on)
{
    if (property(RedPointProperty).toBool() == on)
        return;
    setProperty(RedPointProperty, on);
    update();
}

void ZDrovTabWebIMEntryButton::showEvent(QShowEvent *event)
{
    ZDrovTabFileListButton::showEvent(event);
    if (m_registered)
        return;
    m_registered = true;
    ZWebIMDockPanelProxy::instance()->addButton(this);
}

void ZDrovTabWebIMEntryButton::drawIcon(QPainter *painter, const QRect &rect,
                                        const ZStyleOptionLiteButton &option) const
{
    // The icon is painted over the point.
    if (property(RedPointProperty).toBool()) {
        const QString theme = ZDrawHelper::getObjectThemeClassName(this, QString());
        const int radius = int(ZLiteStyle::dpiScaled(RedPointRadius));
        const QColor colour = ZDrawHelper::getColorFromTheme(theme, "notify-background", RedPointFallback, true);
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(Qt::NoPen);
        painter->setBrush(colour);
        painter->drawEllipse(rect.topRight(), radius, radius);
        painter->restore();
    }
    ZDrovTabFileListButton::drawIcon(painter, rect, option);
}

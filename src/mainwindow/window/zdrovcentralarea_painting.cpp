#include "zdrovcentralarea_p.h"

#include "app/zdrovapplication.h"
#include "dockpanel/utility/zdrovdockpanelutility.h"
#include "dozovov/theme/zdrawhelper.h"
#include "mainwindow/zdrovmainwindow.h"
#include "style/metrics/zdrovstyle.h"
#include "zdrovaero.h"
#include "zdrovaerolayerpainter.h"

#include <QStyleOption>

namespace {

constexpr char ThemeClass[] = "ZDrovCentralArea";

int globalRight(const QWidget *widget)
{
    return widget->mapToGlobal(widget->rect().topRight()).x();
}

} // namespace

void ZDrovCentralArea::onSkinChanged()
{
    QPalette colors = palette();
    colors.setColor(QPalette::Window, ZDrawHelper::getColorFromTheme(ThemeClass, ZDrawHelper::Prop_Background));
    setPalette(colors);
    setAutoFillBackground(true);
}

void ZDrovCentralArea::paintEvent(QPaintEvent *)
{
    if (drovApp && drovApp->aero() && drovApp->aero()->isGaussianBlurEffectActualEnabled())
        return;
    ZDrovAeroLayerPainter painter(this, 1.0);
    QStyleOption option;
    option.initFrom(this);
    ZDrawHelper::drawBackGround(&painter, rect(), ThemeClass, &option);
    d->paintHeaderPicture(&painter);
}

// A skin's header picture may be taller than the header bar. The rest of it continues here, at the window's right edge.
void ZDrovCentralAreaPrivate::paintHeaderPicture(QPainter *painter) const
{
    const QImage image = ZDrawHelper::getAutoScaledImageFromTheme("ZDrovHeaderBar", ZDrawHelper::Prop_Background);
    if (image.isNull())
        return;
    const int headerHeight = q->style()->pixelMetric(QStyle::PixelMetric(ZDrovStyle::PM_DrovTabHeight));
    QRect source(0, headerHeight, image.width(), qMax(0, image.height() - headerHeight));
    int targetRight = q->rect().right();

    if (const auto *window = qobject_cast<ZDrovMainWindow *>(q->window())) {
        source.setRight(source.right() + globalRight(q) - globalRight(window));
        if (const ZDrovDockPanelUtility *dock = window->getDockPanelUtility(); dock && dock->isDockContainerVisible()) {
            const int dockWidth =
                dock->getDockContainerAreaWidth() + q->style()->pixelMetric(QStyle::PM_DockWidgetSeparatorExtent);
            source.translate(dockWidth, 0);
            if (dock->isDockContainerInnerMode())
                targetRight += dockWidth;
        }
    }
    if (source.isEmpty())
        return;
    QRect target(QPoint(), source.size());
    target.moveRight(targetRight);
    painter->drawImage(target, image, source);
}

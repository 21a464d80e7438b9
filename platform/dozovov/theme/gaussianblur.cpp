#include "gaussianblur.h"

#include "zdrawhelper.h"

#include <QPainter>
#include <QPainterPath>
#include <QWidget>

namespace {

bool globalBlurEnabled = false;

/// A gradient across the whole window, so that neighbouring widgets join without a seam.
class FrostedBackground : public IZFakeGaussianBlurSupport
{
public:
    explicit FrostedBackground(QWidget *widget)
        : m_widget(widget)
    {
    }

    bool isEnabled() const override { return colour("start").isValid() && colour("end").isValid(); }

    bool paint(QPainter *painter, const QRect &rect, int cornerRadius) override
    {
        if (!isEnabled())
            return false;
        const QWidget *window = m_widget->window();
        const QRect span(m_widget->mapFrom(window, QPoint()), window->size());
        QLinearGradient gradient(span.topLeft(), span.bottomRight());
        gradient.setStops({{0, colour("start")}, {1, colour("end")}});
        QPainterPath shape;
        shape.addRoundedRect(rect, cornerRadius, cornerRadius);
        painter->fillPath(shape, gradient);
        return true;
    }

private:
    static QColor colour(const char *stop) { return ZDrawHelper::getColorFromTheme("ZFakeGaussianBlur", stop); }

    QWidget *const m_widget;
};

} // namespace

std::unique_ptr<IZFakeGaussianBlurSupport> gaussianblur::createFakeGaussianBlurSupport(QWidget *widget)
{
    return std::make_unique<FrostedBackground>(widget);
}

bool gaussianblur::isGlobalGaussianBlurEnabled()
{
    return globalBlurEnabled;
}

void gaussianblur::setGlobalGaussianBlurEnabled(bool enabled)
{
    globalBlurEnabled = enabled;
}

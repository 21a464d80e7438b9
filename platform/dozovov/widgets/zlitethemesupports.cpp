/*
 * Finds the colours and lengths of a widget in the theme and paints its plate and focus ring with
 * them. The applied theme class is stored as a property of the widget itself; themeClasses() puts
 * it ahead of the C++ class names, and themeColor() and themeLength() take the first class that
 * has a value.
 */
#include "zlitethemesupports.h"

#include "metrics_p.h"

#include <QWidget>

#include <limits>

using namespace ZDrawHelper;

ZLiteThemeSupports::ZLiteThemeSupports(QWidget *widget)
    : m_themedWidget(widget)
{
}

void ZLiteThemeSupports::applyThemeClass(const QString &themeClass, bool force)
{
    if (!force && m_themedWidget->property(ObjectThemeClassName).toString() == themeClass)
        return;
    m_themedWidget->setProperty(ObjectThemeClassName, themeClass);
    // Another class can bring other lengths, so the layout has to ask for the size again before
    // the repaint.
    m_themedWidget->updateGeometry();
    m_themedWidget->update();
}

QString ZLiteThemeSupports::getThemeClassName() const
{
    return getObjectThemeClassName(m_themedWidget);
}

QString ZLiteThemeSupports::stateSuffix(QStyle::State state)
{
    return attachPropState(QString(), state);
}

QStringList ZLiteThemeSupports::themeClasses() const
{
    QStringList classes{m_themedWidget->property(ObjectThemeClassName).toString()};
    // The walk ends at the first class whose name starts with Q, which leaves out Qt's own bases.
    // A subclass without Q_OBJECT appears under the name of its base.
    for (auto *meta = m_themedWidget->metaObject(); meta && meta->className()[0] != 'Q'; meta = meta->superClass())
        classes << QString::fromLatin1(meta->className());
    return classes;
}

QColor ZLiteThemeSupports::themeColor(const QString &property, const QString &stateSuffix) const
{
    for (const QString &themeClass : themeClasses()) {
        if (const QColor color = getColorFromTheme(themeClass, property + stateSuffix); color.isValid())
            return color;
    }
    return {};
}

int ZLiteThemeSupports::themeLength(const QString &property) const
{
    // A marker that no real length uses, so a hint of 0 counts as found and ends the search.
    constexpr int Missing = std::numeric_limits<int>::min();
    for (const QString &themeClass : themeClasses()) {
        if (const int hint = getHintFromTheme(themeClass, property, Missing); hint != Missing)
            return zlite::scaled(hint);
    }
    return 0;
}

void ZLiteThemeSupports::drawThemedPlate(QPainter *painter, const QRect &rect, QStyle::State state, int roundFlags,
                                         int radius) const
{
    const QColor background = themeColor(Prop_Background, stateSuffix(state));
    // The focus is left out of the border's state, as drawThemedFocusRing() shows it separately.
    const QColor border = themeColor(Prop_Border, stateSuffix(state & ~QStyle::State_HasFocus));
    drawBackGroundPlus(painter, rect, background.isValid() ? QBrush(background) : QBrush(), border,
                       radius == ThemeRadius ? themeLength(Prop_BorderRadius) : radius, roundFlags);
}

void ZLiteThemeSupports::drawThemedFocusRing(QPainter *painter, const QRect &rect, QStyle::State state, int roundFlags,
                                             int radius) const
{
    if ((state & QStyle::State_HasFocus) && (state & QStyle::State_KeyboardFocusChange))
        drawFocusBorder(painter, rect, getThemeClassName(), nullptr, roundFlags,
                        radius == ThemeRadius ? themeLength(Prop_BorderRadius) : radius);
}

#pragma once

#include "dozovov/app/zdevicedependent.h"
#include "dozovov/theme/zdrawhelper.h"

// The second base of the library's widgets, which ties them to the theme. A value is looked up in the
// class that was applied to the widget and then under the names of its C++ classes, most derived
// first, so a theme class needs to list only what it changes.
class ZLiteThemeSupports : public ZDeviceDependent
{
public:
    // The corner radius of the theme class.
    static constexpr int ThemeRadius = -1;

    // The least height of a control that shows a text: 24, 28 or 32 pixels.
    enum SizeType {
        SmallSize = 0,
        MediumSize = 1,
        LargeSize = 2,
    };

    // With `force`, the widget is laid out and painted again even if it has that class already.
    void applyThemeClass(const QString &themeClass, bool force = false);
    QString getThemeClassName() const;

protected:
    explicit ZLiteThemeSupports(QWidget *widget);
    ~ZLiteThemeSupports() = default;

    // "-hover", "-down" and the like, or empty.
    static QString stateSuffix(QStyle::State state);

    // Invalid, or 0, when no class has the property. Lengths come scaled.
    QColor themeColor(const QString &property, const QString &stateSuffix = {}) const;
    int themeLength(const QString &property) const;

    // The background and border, with the theme's corner radius unless `radius` is given.
    void drawThemedPlate(QPainter *painter, const QRect &rect, QStyle::State state = QStyle::State_Enabled,
                         int roundFlags = ZDrawHelper::RoundAll, int radius = ThemeRadius) const;
    // Draws only while the focus is on the widget and came there by the keyboard.
    void drawThemedFocusRing(QPainter *painter, const QRect &rect, QStyle::State state,
                             int roundFlags = ZDrawHelper::RoundAll, int radius = ThemeRadius) const;

private:
    QStringList themeClasses() const;

    QWidget *m_themedWidget;
};

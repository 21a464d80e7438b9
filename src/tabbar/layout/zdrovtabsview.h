#pragma once

#include <QWidget>

#include <functional>

/// The widget that carries the layout of a tab area. While the tabs grow back after a close, the width that it asks for
/// moves gradually from one bound to the other.
class ZDrovTabsView : public QWidget
{
    Q_OBJECT

public:
    using QWidget::QWidget;

    /// With 0 and 0 the view asks for its layout's size.
    void setExtentBounds(int minimumExtent, int maximumExtent);
    /// While the function answers true, the bounds do not apply.
    void setHoldSizeFunction(std::function<bool()> function) { m_holdsSize = std::move(function); }
    /// The function tells how far the view has got from the lower bound (0) to the upper (1).
    void setExtentFactorFunction(std::function<double()> function) { m_extentFactor = std::move(function); }

    /// Lets the keyboard reach the widgets of \a layout in its order, if the user works with the keyboard alone.
    void registerFocusLayout(QLayout *layout);

    QSize sizeHint() const override;

private:
    int m_minimumExtent = 0;
    int m_maximumExtent = 0;
    std::function<bool()> m_holdsSize;
    std::function<double()> m_extentFactor;
};

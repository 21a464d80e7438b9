#pragma once

#include <QHBoxLayout>

class ZDrovTabBarImpl;

/// The classic bar's row of tabs and tab-like buttons. In the fat design its items overlap.
class InnerHLayout : public QHBoxLayout
{
public:
    /// \a spacing may be negative.
    explicit InnerHLayout(int spacing);

    void setGeometry(const QRect &rect) override;

private:
    void overlapItems(const QRect &row, const ZDrovTabBarImpl *bar);

    const int m_spacing;
};

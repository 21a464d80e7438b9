#pragma once

#include <QPointer>
#include <QWidget>

class ZDrovTabBar;

/// The shadow along the bottom of the header bar, with a gap where the current tab joins its page.
class ZDrovHeaderBarShadowLineWidget : public QWidget
{
    Q_OBJECT

public:
    ZDrovHeaderBarShadowLineWidget(QWidget *parent, ZDrovTabBar *tabBar);

    QSize sizeHint() const override { return {0, 5}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QRect currentTabGap() const;

    const QPointer<ZDrovTabBar> m_tabBar;
};

#pragma once

#include "dozovov/widgets/zscrollwidget.h"

/// The scroll widget around the classic bar's document tabs. It keeps its arrows level with the tabs, and reports when
/// the tabs do not get the size that they ask for.
class ZDrovTabBarScrollWidget : public ZScrollWidget
{
    Q_OBJECT

public:
    ZDrovTabBarScrollWidget(Qt::Orientation orientation, bool scrollsByWheel, QWidget *parent, QWidget *content,
                            int margin);

    QSize minimumSizeHint() const override;
    void scrollTo(int position) override;

signals:
    void sigSyncContentSize(const QSize &frameSize, bool horizontal);

protected:
    void syncContentSize() override;

private:
    void placeArrows();
};

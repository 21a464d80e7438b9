#pragma once

#include "dozovov/widgets/zlitewidget.h"

class ZLiteProgressRingGroup;

/// The box in the middle of a toggle-mode loading mask: a spinning ring over the text of the switch.
class ZDrovToggleModeLoadingTip : public ZLiteWidget
{
    Q_OBJECT

public:
    explicit ZDrovToggleModeLoadingTip(QWidget *parent);

    ZLiteProgressRingGroup *ringGroup() const { return m_group; }
    /// An empty text shows the mode's own: 1 closes the collaborative mode, any other switches to it.
    void updateTipText(int mode, const QString &text);
    QString tipText() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    const int m_borderRadius;
    ZLiteProgressRingGroup *m_group;
};

#pragma once

#include "zdrovmorphsupport.h"

#include <QObject>

class QWidget;

/// Fades the hover highlight of a widget in and out as the pointer enters and leaves it.
class ZOpacityMorphHelp : public QObject, public ZDrovMorphSupport
{
public:
    ZOpacityMorphHelp(QWidget *target, QObject *parent);

    /// What opacity() answers while the widget is pressed.
    static constexpr double NoFade = -1.0;

    void runForward();
    void runBackward();
    double opacity() const;
    /// A pressed or checked widget does not fade; on release the fade runs out from where it stood.
    void setPressed(bool pressed);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void updateForMorphing(const QStringList &names) override;

private:
    QWidget *m_target;
    bool m_active = true;
};

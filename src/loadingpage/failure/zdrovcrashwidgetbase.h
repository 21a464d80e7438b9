#pragma once

#include "zdrovexport.h"

#include <QWidget>

class ZDrovSubPage;

/// The base of the crash page and the launch-failure page.
class ZDROV_EXPORT ZDrovCrashWidgetBase : public QWidget
{
    Q_OBJECT

public:
    explicit ZDrovCrashWidgetBase(QWidget *parent);

    virtual void showCrashPage(bool newCrash) = 0;
    virtual void setNavigationFocus(int keyType) = 0;

    /// A failure page never makes its window grow.
    QSize minimumSizeHint() const override { return {0, 0}; }

signals:
    void subPageActivated(ZDrovSubPage *subPage);

protected:
    void paintEvent(QPaintEvent *event) override;
};

#pragma once

#include "tabs/tab/zdrovmorphsupport.h"

#include <QWidget>

class ZDrovTab;

/// One strip of tabs in the classic tab bar.
class ZDrovSubTabBar : public QWidget, public ZDrovMorphSupport
{
    Q_OBJECT

public:
    explicit ZDrovSubTabBar(QWidget *parent = nullptr);

    static QString tabDelayResizingProperty();

    QList<ZDrovTab *> tabs() const;
    /// Whether the tabs keep their widths because they are being closed under the pointer.
    bool isDelayResizing() const;
    /// Tears the tab at that place of the layout off into a new main window.
    bool dragNewMainWindow(QMouseEvent *event, int index);
};

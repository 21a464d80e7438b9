#pragma once

#include <QObject>

class ZDrovTab;

/// Decides where the status tip of a tab is shown.
class ZDrovTipsManage : public QObject
{
    Q_OBJECT

public:
    static ZDrovTipsManage *instance();

    void showStatusTip(ZDrovTab *tab, bool withData, bool rename);
    void nondelayShowStatusTip(ZDrovTab *tab);
    void hideTips(ZDrovTab *tab);
    void popupNewToCloudTip(ZDrovTab *tab);
    void destroyTips();
};

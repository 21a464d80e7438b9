#pragma once

#include <QObject>

class ZDrovStandaloneWindowHeaderbar;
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

    /// \a mode is 0 for a hover and 1 for the keyboard.
    void popupDocStandaloneInfoPane(ZDrovStandaloneWindowHeaderbar *header, int mode);
    void hideDocStandaloneInfoPane();
    void destroyTips();
};

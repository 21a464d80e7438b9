#pragma once

#include <QObject>

class ZDrovSubPage;

/// Decides when a tab bar shows the template store's or the cowork button, and makes it.
class ZDrovPlexaTabButtonCtrl : public QObject
{
    Q_OBJECT

public:
    enum ButtonKind { PlexaButton = 0, CoworkButton = 1 };

    ZDrovPlexaTabButtonCtrl(QObject *hostTabBar, ButtonKind kind);

    void createPlexaTabButton(const QString &source);
    void onSubPageAdded(ZDrovSubPage *subPage);
};

#pragma once

#include <QObject>

class ZDrovSubPage;

/// Decides when a tab bar shows the template store's or the cowork button, and makes it.
class ZDrovPlexaTabButtonCtrl : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    void onSubPageAdded(ZDrovSubPage *subPage);
};

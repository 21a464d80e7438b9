#pragma once

#include <QPointer>
#include <QWidget>

/// What the scripts of web dock panels call.
class ZDrovWebDockPanelJsHandle : public QObject
{
    Q_OBJECT

public:
    static ZDrovWebDockPanelJsHandle *instance();

    QPointer<QWidget> webBrowserWidget(int browserId) const;
};

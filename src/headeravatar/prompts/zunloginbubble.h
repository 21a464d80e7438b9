#pragma once

#include <QObject>

class ZDrovMainWindow;

/// Decides when a user who is not logged in is reminded of it.
class ZUnLoginBubble : public QObject
{
    Q_OBJECT

public:
    explicit ZUnLoginBubble(QObject *parent);

    void bindMainWindowHandle(ZDrovMainWindow *window);
};

#pragma once

#include <QObject>

/// The one object that a page's isolated world reaches through the web channel: call texts come in through `post`,
/// and messages go out through `message`.
class ZDrovBridgeObject : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    Q_INVOKABLE void post(const QString &text);

signals:
    void message(const QString &text);
    void posted(const QString &text);
};

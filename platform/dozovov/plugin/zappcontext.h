#pragma once

#include <QPointer>
#include <QVariant>
#include <QWidget>

// What one of the suite's apps is run with.
class ZAppContext
{
public:
    QString appId;
    QPointer<QWidget> mainWindow;
    // Where the user started it from.
    QString source;
    int entrance = 0;
    QVariantMap switches;
    // How its page is made: "singleton" (one per window and app), "forceNewPage".
    QVariantMap properties;

    // The text form is "key=value&key=value", with keys and values percent-encoded.
    static QVariantMap stringToSwitchMap(const QString &text);
    static QString switchMapToString(const QVariantMap &switches);
};

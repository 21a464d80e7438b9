#pragma once

#include <QMetaType>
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
    // The command line that the app was asked for with, as the requester gave it.
    QString commandLine;

    // The text form is "key=value&key=value", with keys and values percent-encoded.
    static QVariantMap stringToSwitchMap(const QString &text);
    static QString switchMapToString(const QVariantMap &switches);
};

Q_DECLARE_METATYPE(ZAppContext)

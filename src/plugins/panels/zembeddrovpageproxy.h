#pragma once

#include <QVariant>

class QWidget;
class ZAppContext;

/// The shell's side of the module that shows another program's window as a page.
class ZEmbedDrovPageProxy
{
public:
    /// May be null.
    static ZEmbedDrovPageProxy *instance();
    static bool isEmbedPageEnabled();

    /// The id of the process that now serves \a parent, or -1.
    int launchClient(const QString &appName, int prestartType, QWidget *parent);
    /// Whether the plug-in makes a page for this command.
    bool supportCreatePage(const QString &notifyText, const QVariantMap &params);
    bool supportCreatePage(const ZAppContext &context, const QString &notifyText, const QVariantMap &params);
    bool openIndependentModeApp(const QString &appName, const QString &argument);
};

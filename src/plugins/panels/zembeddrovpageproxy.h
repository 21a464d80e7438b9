#pragma once

#include <QVariant>

class ZAppContext;

/// The shell's side of the module that shows another program's window as a page.
class ZEmbedDrovPageProxy
{
public:
    /// May be null.
    static ZEmbedDrovPageProxy *instance();
    static bool isEmbedPageEnabled();

    /// Whether the plug-in makes a page for this command.
    bool supportCreatePage(const QString &notifyText, const QVariantMap &params);
    bool supportCreatePage(const ZAppContext &context, const QString &notifyText, const QVariantMap &params);
};

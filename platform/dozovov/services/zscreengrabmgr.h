#pragma once

#include <QVariant>

class QObject;
class QWidget;

/// The way to the dialogs of screen capture, which come with the optional module "zscreengrab".
class ZScreengrabMgr
{
public:
    enum DialogType { ShortcutConflictDialog = 2 };

    static ZScreengrabMgr *instance();

    /// False when the module is not installed.
    bool trigger(DialogType type, QWidget *parent, const QVariantMap &params, QObject *receiver);
};

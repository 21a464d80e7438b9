#pragma once

#include <QShortcut>

class ZDrovMainWindow;

/// A keyboard shortcut of one main window. It acts once it has been added to the window's ZDrovShortcuts.
class ZDrovShortcut : public QShortcut
{
    Q_OBJECT

public:
    /// \a key is in the portable text format.
    ZDrovShortcut(const QString &key, QWidget *parent);

    QString keyText() const;
    virtual void execute() {}

protected:
    /// The parent, if that is a main window.
    ZDrovMainWindow *mainWindow() const;
};

class ZDrovShortcut_OpenFile : public ZDrovShortcut
{
    Q_OBJECT

public:
    using ZDrovShortcut::ZDrovShortcut;

    void execute() override;
};

class ZDrovShortcut_ShowTabMgrPanel : public ZDrovShortcut
{
    Q_OBJECT

public:
    using ZDrovShortcut::ZDrovShortcut;

    void execute() override;
};

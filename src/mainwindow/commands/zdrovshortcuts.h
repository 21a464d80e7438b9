#pragma once

#include <QObject>

class ZDrovShortcut;

/// The keyboard shortcuts of one main window, which is its parent, and the keys that document processes forward.
class ZDrovShortcuts : public QObject
{
    Q_OBJECT

public:
    explicit ZDrovShortcuts(QWidget *parent);

    /// Takes ownership.
    void addShortcut(ZDrovShortcut *shortcut);
    /// Deletes it.
    void removeShortcut(ZDrovShortcut *shortcut);
    int count() const;
    ZDrovShortcut *shortcutAt(int index) const;
    ZDrovShortcut *findShortcut(const QString &key) const;
    bool updateShortcutKey(const QString &name, const QString &key);
    void openMoreShortcut();

    void addSpecialKeys(const QString &key);
    void removeSpecialKeys(const QString &key);
    QString findSpecialKeys(const QString &key) const;

    bool isEnableShortcuts() const;
    void setEnableShortcuts(bool enable);
    /// Whether Ctrl is held in a document process.
    bool isCtrlPress() const;
    void setCtrlPress(bool pressed);

public slots:
    void onClientCtrlPress(bool pressed);
};

#pragma once

#include <QObject>
#include <QPointer>
#include <QStringList>

/// Keeps a window active while activation-passive widgets come and go: those on which one of the registered properties
/// is true. While the window is visible, the widgets inside them do not react to the pointer entering.
class ZDrovWinPassiveActivator : public QObject
{
    Q_OBJECT

public:
    /// The target is a QWidget or a QWindow.
    ZDrovWinPassiveActivator(QObject *parent, QObject *targetObject);

    static QStringList &activationPassiveProperties();
    static void addActivationPassiveProperty(const QString &name);
    static void removeActivationPassiveProperty(const QString &name);
    static bool isActivationPassiveObject(const QObject *object);
    static bool isActivationPassiveObjectChild(const QObject *object);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool isTargetVisible() const;
    void bringTargetBack();

    QPointer<QObject> m_target;
};

#pragma once

#include <QObject>

/// Follows the status that the updater reports.
class ZDrovArdoUpdateProxy : public QObject
{
    Q_OBJECT

public:
    static ZDrovArdoUpdateProxy *instance();

    /// Whether updates are offered by the text button with its loading and warning states, not by the icon button.
    virtual bool isUpgradeOptimize() const;

    /// Asks the updater whether there is a newer version.
    void checkVerion(const QString &source);

    // An installation that was prepared during this run
    bool getPreUpdateFlag() const;
    void setPreUpdateFlag(bool pending);
    QString getPreUpdateClickSource() const;
    QString getPreUpdateVersion() const;
    /// The installer's result; 0 unless it has failed.
    int geInstallState() const;

    /// A login window of the account module has closed: an update panel that waited for it may show.
    void onLoginWindowClose();
};

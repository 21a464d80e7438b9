#pragma once

#include <QPointer>
#include <QVariantMap>
#include <QWidget>

class ZSkinCenterDlg;

/// The object that the module publishes; ZDrovSkinCenterProxy calls it by name. This skin centre chooses between
/// the light skin, the dark one and the system's theme. It has no catalogue, and leaves fonts and the start page alone.
class ZSkinCenter : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

public slots:
    void setMainWindow(QWidget *window) { m_mainWindow = window; }
    /// There is only one page, whoever asks.
    void showSkinCenter(const QString &source, const QString &page);
    void raiseSkinCenterWindow();
    bool isDlgVisible() const;
    bool isDlgVisibleTo(QWidget *window) const;
    void reloadContent();

    QVariantMap getDrovTidyModeStatus() const;
    void informTidyModeSettingChange(const QString &name);
    /// Has the windows wear the icon of the present user.
    void checkAppIcon();

signals:
    void fontChanged(const QFont &font, qreal scale);
    void sigStartpageOfficeNavEntryHideText(bool on);
    void sigStartpageListCompactLayout(bool on);
    void sigStartpageCreatorsListHideMemberColor(bool on);

private:
    QPointer<QWidget> m_mainWindow;
    QPointer<ZSkinCenterDlg> m_dialog;
};

#pragma once

#include <QMap>
#include <QObject>
#include <QRect>

class ZDrovSysInfoNote;
class ZDrovWindowTool;
class ZHostSysInfoUtils;

/// Facts about the product, the machine and its screens, and the watch on the state of native windows.
class ZDrovSysInfo : public QObject
{
    Q_OBJECT

public:
    /// What becomes of the gathered text.
    enum class Action { CopyToClipboard = 1, StoreSeparately = 2 };
    enum class InfoType { Product, InstallRoot, System, Processor, Graphics, Memory, Drives, Language, TimeZone };
    enum class AppStatus { InfoCenter = 0 };

    explicit ZDrovSysInfo(QObject *parent = nullptr);

    QString appVersion() const;
    QString appVersionDescription() const;
    QString appShortVersion() const;
    QString appShortVersionDescription() const;

    /// Gathers the version information for debugging; notes about it show below \a anchor.
    void generateDetailInfo(Action action, QWidget *anchor);
    void generateDetailInfo(Action action, const QPoint &globalPos);
    bool isGeneratingDetailInfo() const;
    /// A piece of the last gathering. \a versionOnly gives the product's version line alone.
    QString infoString(InfoType type, bool versionOnly = false) const;

    int screenCount() const;
    double screenDpi(int screen) const;
    bool screenPrimary(int screen) const;
    double screenPrimaryDpi() const;
    QRect screenRect(int screen, bool available) const;
    int screenDpiAwareIndexForPos(const QPoint &pos) const;
    QRect screenDpiAwareAutoCalcRect(const QRect &rect, const QRect &reference, bool referenceIsOwner);
    void generateScreenInfo();
    void refreshScreenInfo();
    bool isGeneratingScreenInfo() const;
    bool isScreenInfoValid() const;

    void activateAppStatus(AppStatus status);
    void deactivateAppStatus(AppStatus status);
    bool checkAppStatus(AppStatus status) const;

    void checkWindowVisibilityFlag(qint64 winId, const QString &reason);
    void stopCheckWindowVisibilityFlag(qint64 winId);
    void enforceForegroundStatus(qint64 winId, const QString &reason);
    void resetManualTopmostStatusFlag(qint64 winId, bool topmost);

signals:
    void detailInfoStored();
    void systemScreenInfoRefreshed();

private:
    void requireDetailInfo(Action action);
    void onSystemDetailInfoRequired();
    void onShowSystemDetailGenerationTip();
    void onSystemScreenInfoRequired();
    void handleDetailInfo(const QString &text);

    ZHostSysInfoUtils *const m_host;
    ZDrovWindowTool *const m_windowTool;
    ZDrovSysInfoNote *const m_note;
    Action m_action = Action::CopyToClipboard;
    QMap<InfoType, QString> m_infoStrings;
    QString m_versionLine;
    QMap<AppStatus, bool> m_appStatus;
    bool m_gatheringScreens = false;
};

#pragma once

#include <QObject>

/// Decides whether the tab bars show the entry of the AI assistant's dock panel, and whether the panel is supported:
/// from switches, the entry control, the remote configuration, what is stored for the account, an intranet privilege,
/// the login and the collaboration slot's active panel. For the main thread.
class ZOmbrelDockPanelProxy : public QObject
{
    Q_OBJECT

public:
    static constexpr qint64 VornProject = 128;
    static constexpr qint64 VornModule = 65657;

    /// Made on first use, as a child of the application object; null without one.
    static ZOmbrelDockPanelProxy *instance();

    /// Whether the entry may show, before the dock container's own switch is applied.
    bool isEntryVisible() const;

    void postOmbrelEntryClickEvent();
    void postOmbrelShowEvent();

signals:
    void btnShowChanged(bool show);

private slots:
    void onVornCfgInitFinished(qlonglong projectId);
    void onVornCfgChanged(qlonglong projectId, qlonglong moduleId);
    void onUserLoginStatusChange();

private:
    explicit ZOmbrelDockPanelProxy(QObject *parent);

    void initLantrel();
    void loadVornCfgData();
    static bool hasCopilotEntrancePrivilege();

    bool m_entryVisible = false;
};

/// The page type of the current document as the assistant's statistics name it: "ardo", "calq", "slyd", "pdf",
/// "public" for any other, "unknown" without a window or its dock.
QString ombrelComponentName(const QObject *context);

#pragma once

#include <QMap>
#include <QObject>
#include <QPointer>

class ZDrovDocStandaloneInfoPane;
class ZDrovDocTabStatusPane;
class ZDrovStandaloneWindowHeaderbar;
class ZDrovTab;
class ZDrovTabStatusPane;
class ZDrovTipNewToCloud;

/// Decides where the status tip of a tab is shown: in the label panel of the cloud module, or, when the remote
/// configuration says so, in one of the shell's own panes. Main thread only.
class ZDrovTipsManage : public QObject
{
    Q_OBJECT

public:
    static ZDrovTipsManage *instance();
    ~ZDrovTipsManage() override;

    /// The pointer rests on the tab.
    void showStatusTip(ZDrovTab *tab, bool withData, bool rename);
    /// The tab's icon was clicked.
    void nondelayShowStatusTip(ZDrovTab *tab);
    /// \a atOnce for a tip that the keys brought: it goes also from under a pointer that happens to rest on it.
    void hideTips(ZDrovTab *tab, bool atOnce = false);
    void popupNewToCloudTip(ZDrovTab *tab);
    /// What the pane of the tab's kind tells of it, as one text for a screen reader: a document's place in the cloud
    /// and its upload, a diagram's name and source, a web app's commands; empty where the pane tells nothing of its
    /// own, as of a document that is not in the cloud.
    static QString describePane(const ZDrovTab *tab);

    /// \a mode is 0 for a hover and 1 for the keyboard.
    void popupDocStandaloneInfoPane(ZDrovStandaloneWindowHeaderbar *header, int mode);
    void hideDocStandaloneInfoPane();
    /// Made on the first call of popupDocStandaloneInfoPane().
    ZDrovDocStandaloneInfoPane *standaloneInfoPane() const;
    void destroyTips();

private slots:
    void onHalvernNotify(const QString &target, const QMap<QString, QString> &data);
    void onWatchVornNotify(qint64 project, qint64 group);

private:
    ZDrovTipsManage();

    void updateLabelPanelMode();
    void showOwnPane(ZDrovTab *tab, bool withData, bool rename);
    void nondelayShowOwnPane(ZDrovTab *tab);
    void showServicePane(ZDrovTab *tab);
    ZDrovDocTabStatusPane *prepareDocumentPane(const ZDrovTab *tab, const QString &source);
    ZDrovTabStatusPane *existingPaneFor(int pageType) const;
    bool showsStatusOf(const ZDrovTab *tab) const;
    /// The label-panel mode for a tab of \a pageType, as far as the cloud module can show a document's panel.
    bool usesLabelPanel(int pageType) const;

    QPointer<ZDrovDocTabStatusPane> m_documentPane;
    QPointer<ZDrovTabStatusPane> m_processonPane;
    QPointer<ZDrovTipNewToCloud> m_newToCloudTip;
    QPointer<ZDrovTabStatusPane> m_webAppPane;
    QPointer<ZDrovDocStandaloneInfoPane> m_standaloneInfoPane;
    bool m_labelPanelMode = true;
};

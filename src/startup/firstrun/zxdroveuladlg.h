#pragma once

#include <QDialog>
#include <QPointer>
#include <QUrl>

class QCheckBox;
class QHBoxLayout;
class QStackedWidget;
class QTextBrowser;
class QVBoxLayout;
class ZDrovBrowserCreator;
class ZDrovBrowserWidgetBase;
class ZDrovEulaWebBridger;
class ZxWebViewContainer;

/// Asks for acceptance of the licence agreement before the first main window exists.
class ZxDrovEulaDlg : public QDialog
{
    Q_OBJECT

public:
    explicit ZxDrovEulaDlg(QWidget *parent = nullptr);

public slots:
    void onLoadFinished(bool ok);
    void accept() override;
    void clickLicenseAgreementSlot();
    void clickPrivacyAgreementSlot();
    void switchBtnStatus();
    void onCefPluginLoaded(bool loaded);
    void onAgreementOrPolicyActivated(const QString &link);

private:
    /// A page view and its host. The browser module answers a request for it from the event loop, and a page asked
    /// for meanwhile waits until the view has loaded its blank start page.
    struct AgreementView
    {
        QWidget *host = nullptr;
        ZDrovBrowserCreator *creator = nullptr;
        QPointer<ZDrovBrowserWidgetBase> browser;
        bool started = false;
        /// The view shows its page, or will once it comes.
        bool revealed = false;
        QUrl pending;
        /// A page of ours has been asked of the view, so its load results are news.
        bool navigated = false;
    };

    QTextBrowser *addTextPage(const QString &pageName, const QString &browserName);
    QWidget *addViewHost(const QString &name);
    QHBoxLayout *createAgreeRow();
    static QString title();
    static QString agreeSentence();
    void applyInitialSize();

    /// Makes a web view in each host: the local one exposes the bridge, the online one reports to onLoadFinished().
    void createAgreementViews();
    void onViewCreated(AgreementView &view, ZDrovBrowserWidgetBase *browser);
    void onBridgeWanted(ZxWebViewContainer *container, QObject **api);
    void onViewStarted(AgreementView &view);
    void loadPage(AgreementView &view, const QUrl &url);
    void loadPending(AgreementView &view);
    void revealView(AgreementView &view);
    void loadLocalPage(const QString &fileName);
    void hideViewHosts();
    void showAgreementIntro();
    void loadLocalAgreementTexts();
    void showLogos();
    void showMissingAgreement();

    QVBoxLayout *const m_layout;
    QStackedWidget *const m_textPages;
    ZDrovEulaWebBridger *const m_bridge;
    QTextBrowser *m_eulaText = nullptr;
    QTextBrowser *m_privacyText = nullptr;
    AgreementView m_local;
    AgreementView m_online;
    QCheckBox *m_agreeBox = nullptr;
    QPushButton *m_confirmButton = nullptr;
};

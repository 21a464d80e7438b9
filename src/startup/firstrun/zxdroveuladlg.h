#pragma once

#include <QDialog>

class QCheckBox;
class QHBoxLayout;
class QStackedWidget;
class QTextBrowser;
class QVBoxLayout;
class ZDrovEulaWebBridger;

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
    QTextBrowser *addTextPage(const QString &pageName, const QString &browserName);
    QWidget *addViewHost(const QString &name);
    QHBoxLayout *createAgreeRow();
    static QString title();
    static QString agreeSentence();
    void applyInitialSize();

    /// Makes a web view in each host: the local one exposes the bridge, the online one reports to onLoadFinished().
    void createAgreementViews();
    void loadPage(QWidget *host, const QUrl &url);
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
    QWidget *m_localHost = nullptr;
    QWidget *m_onlineHost = nullptr;
    QCheckBox *m_agreeBox = nullptr;
    QPushButton *m_confirmButton = nullptr;
};

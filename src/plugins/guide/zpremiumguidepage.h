#pragma once

#include <QDialog>
#include <QHash>

class QButtonGroup;
class QLabel;
class QPushButton;
class QSignalMapper;
class QStackedLayout;

/// The page that presents the premium features: five categories of feature rows, each with what a registered and
/// what a premium user gets, and the buttons "Login for Free" and "Free Trial". It acts on nothing itself: its opener
/// hears the buttons and the categories shown through its signals.
class ZPremiumGuidePage : public QDialog
{
    Q_OBJECT

public:
    enum { CategoryCount = 5 };

    /// \a category, 0 to 4, is shown first; \a hideLogin hides "Login for Free".
    ZPremiumGuidePage(QWidget *parent, bool hideLogin, int category);
    ~ZPremiumGuidePage() override;

    int currentCategory() const { return m_currentCategory; }
    QButtonGroup *tabGroup() const { return m_tabGroup; }
    QStackedLayout *listStack() const { return m_listStack; }
    QLabel *categoryHeading() const { return m_categoryHeading; }
    QWidget *mainWidget() const { return m_mainWidget; }

    /// The rows built since the last page began to be built.
    static int featureCount();

    QWidget *createFeatureListWidget(int category);
    QWidget *createFeatureItem(const QString &text, int registeredState, int premiumState, bool firstRow);
    QWidget *createStorageFeatureItem(const QString &text);

signals:
    void sig_upgradeVip();
    void sig_infoSend(const QHash<QString, QString> &fields);
    void sig_login();

public slots:
    void onCloseBtnClicked();
    void onLeftBtnClicked();
    void onRightBtnClicked();
    void onTabItemClicked(int index);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    static void resetFeatureCount();
    void initUi();
    void initContent();
    QWidget *createTopWidget();
    QWidget *createListArea();
    QWidget *createBottomBar();
    QPushButton *createTabButton(const QString &name);
    QPushButton *createActionButton(const QString &text, QWidget *parent);

    int m_currentCategory = 0;
    bool m_hideLogin = false;
    bool m_dragging = false;
    QWidget *m_mainWidget = nullptr;
    QSignalMapper *m_tabMapper = nullptr;
    QStackedLayout *m_listStack = nullptr;
    QButtonGroup *m_tabGroup = nullptr;
    QWidget *m_topWidget = nullptr;
    QLabel *m_categoryHeading = nullptr;
    QPoint m_pressPosition;
    QPoint m_windowPosition;
    QString m_normalTabStyle;
    QString m_selectedTabStyle;
};

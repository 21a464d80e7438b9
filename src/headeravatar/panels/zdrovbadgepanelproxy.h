#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

/// The only way to the membership badge panel of the account-panel module; it loads the module as the account-panel
/// proxy does.
class ZDrovBadgePanelProxy : public QObject
{
    Q_OBJECT

public:
    static ZDrovBadgePanelProxy *getInstance();
    ~ZDrovBadgePanelProxy() override;

    void showBadgePanel(QWidget *anchor, const QString &source);
    void hideBadgePanel();
    bool isInited() const;

public slots:
    void term();

signals:
    void sigBadgePanelShow(const QString &source);
    void sigBadgePanelHide(const QString &source);

private:
    explicit ZDrovBadgePanelProxy(QObject *parent);

    void init();
    void createBadgePanelImpl();
    void deleteBadgePanelImpl();

    bool m_initialized = false;
    QPointer<QObject> m_panel;
};

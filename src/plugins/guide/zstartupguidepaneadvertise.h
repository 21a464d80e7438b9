#pragma once

#include <QDialog>
#include <QHash>

class ZDrovSharedMemory;
class QTimer;

/// The pane that invites a user to the premium edition: view more opens the premium guide page, free trial logs in
/// and shows the pay window. It closes itself once the process-wide segment that it watches can be attached.
class ZStartupGuidePaneAdvertise : public QDialog
{
    Q_OBJECT

public:
    static constexpr int CloseCheckMs = 1000;

    explicit ZStartupGuidePaneAdvertise(QWidget *parent = nullptr);

    bool closedByAction() const { return m_closedByAction; }
    QTimer *closeCheckTimer() const { return m_closeCheckTimer; }
    /// The segment whose appearance closes the pane; its key names it.
    static ZDrovSharedMemory *closePaneSharedMemory();

signals:
    void sigLogin(QString source);
    void sigShowUpgradeVip(QString source, QWidget *parent);
    void sig_infoSend(const QHash<QString, QString> &fields);

public slots:
    void onUpgradeVip();
    void onLogin();
    void onClose();
    void onViewMore();
    void onSendInfo(const QHash<QString, QString> &fields);
    void onCheckNeedClosePane();

private:
    static void sendAdvertiseInfo(const QString &action, const QString &item);

    bool m_closedByAction = false;
    QTimer *m_closeCheckTimer = nullptr;
};

#pragma once

#include <QObject>
#include <QTimer>

/// Frees idle pages that agree to it, at intervals, while both a remote switch and a local setting allow it.
/// The application does not make one at present, and none of the shell's own pages agrees.
class ZPageDiscardManager : public QObject
{
    Q_OBJECT

public:
    explicit ZPageDiscardManager(QObject *parent = nullptr);

private slots:
    void onDiscardPages();
    void onZlantrelChange(qlonglong projectId, qlonglong groupId);

private:
    QTimer m_discardTimer;
    bool m_cloudPageDiscardEnabled = false;
};

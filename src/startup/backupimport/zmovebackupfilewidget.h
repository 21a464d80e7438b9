#pragma once

#include <QElapsedTimer>
#include <QThread>
#include <QWidget>

#include <memory>

class QProgressBar;
class ZDrovConfigGuiderDlg;
class ZMoveFilesWorker;

/// The second page of the backup guide, which starts the move when it is first shown.
class ZMoveBackupFileWidget : public QWidget
{
    Q_OBJECT

public:
    explicit ZMoveBackupFileWidget(ZDrovConfigGuiderDlg *guide);
    /// Stops a move that is still running.
    ~ZMoveBackupFileWidget() override;

    /// For a guide that the user leaves during the move: stops the move and records how it ended, which is as a
    /// failure, the copies removed, unless it was over already.
    void abandon();

signals:
    void nextStep();
    void cancelMoveFiles();

protected:
    void showEvent(QShowEvent *event) override;

private slots:
    void onCopyProgressRoutine();
    void onFinished(bool succeeded);

private:
    void initUi();
    void startWorker();
    void stopWorker();
    void cancelWorker();
    void reportEnd(bool succeeded);

    ZDrovConfigGuiderDlg *const m_guide;
    QProgressBar *m_progressBar = nullptr;
    QElapsedTimer m_elapsed;
    QThread m_thread;
    std::unique_ptr<ZMoveFilesWorker> m_worker;
    bool m_abandoned = false;
};

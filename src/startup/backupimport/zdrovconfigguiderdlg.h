#pragma once

#include "backupguide.h"

#include <QDialog>
#include <QHash>

#include <optional>

class QStackedWidget;
class ZGuiderMiniButton;

/// The guide that moves backup files from folders that are no longer in use to the current one. exec() answers Rejected
/// only when the user abandons it.
class ZDrovConfigGuiderDlg : public QDialog
{
    Q_OBJECT

public:
    /// Which component kept the history of earlier folders.
    enum Mode { NoHistory = 0, FromBackupCenter = 1, FromStorageManager = 2, FromOtherSource = 3 };

    explicit ZDrovConfigGuiderDlg(Mode mode, QWidget *parent = nullptr);
    /// Stops a move that is still running.
    ~ZDrovConfigGuiderDlg() override;

    /// Once, before the guide is shown.
    void init(const QStringList &oldFolders);

    // For the pages
    Mode mode() const { return m_mode; }
    /// The files are an earlier version's, and the texts speak of importing instead of migrating.
    bool isImport() const { return m_mode == NoHistory; }
    const BackupMoveData &moveData() const { return m_data; }
    bool succeeded() const { return m_succeeded; }
    void recordResult(bool succeeded);
    void postGuideEvent(const QString &name, QHash<QString, QString> fields = {}) const;

public slots:
    /// Spares those that a backup index names.
    void onDeleteOldBackupFiles();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private slots:
    void onNextStep();
    void onCloseDlg();
    void onMinButtonClick();

private:
    enum Step { FoundStep, MovingStep, FinishedStep };

    void ensureBuilt();
    QWidget *createTitleBar();
    void updateStep(int step);
    void giveKeysToPage();
    QString titleOf(int step) const;
    void fitToPage();
    bool confirmAbandon() const;
    void abandonMove();

    const Mode m_mode;
    BackupMoveData m_data;
    bool m_closeAllowed = false;
    bool m_succeeded = true;
    std::optional<QPoint> m_dragOffset;
    QStackedWidget *m_pages = nullptr;
    zd::ZDLabel *m_titleLabel = nullptr;
    ZGuiderMiniButton *m_miniButton = nullptr;
};

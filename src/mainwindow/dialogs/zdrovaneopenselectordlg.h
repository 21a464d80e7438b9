#pragma once

#include "mainwindow/open/opencandidate.h"

#include <QDialog>

class QListWidget;
class QListWidgetItem;
class QPushButton;

/// Asks which application is to open a file, or to make a new one. Only the four document applications get a row.
class ZDrovaneOpenSelectorDlg : public QDialog
{
    Q_OBJECT

public:
    /// \a filePath is empty for a new document.
    ZDrovaneOpenSelectorDlg(QWidget *parent, const QString &filePath, OpenCandidates candidates);

    void setTitle(const QString &title);
    /// The row that was chosen last, also when the dialog was rejected afterwards.
    OpenCandidate selectedComponent() const { return m_selectedType; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    QWidget *createFileNameLabel() const;
    QListWidget *createList(const OpenCandidates &candidates);
    /// \a item is null when no row is chosen any more.
    void onItemClicked(const QListWidgetItem *item);
    void onItemDoubleClicked(const QListWidgetItem *item);

    const QString m_filePath;
    OpenCandidate m_selectedType = OpenCandidate::None;
    QPushButton *m_openButton = nullptr;
};

#pragma once

#include <QListView>

class QStringListModel;

/// The recent files, one row each with its name and folder. A click or Enter chooses one.
class ZRecentFileList : public QListView
{
    Q_OBJECT

public:
    explicit ZRecentFileList(QWidget *parent);

    void setFiles(const QStringList &paths);

signals:
    void fileChosen(const QString &path);

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void choose(const QModelIndex &index);

    QStringListModel *const m_paths;
};

#pragma once

#include "dozovov/recent/recordinfo.h"

#include <QListView>

class QStringListModel;

/// The recent files, one row each with its name and where it is: its folder, or the cloud for a cloud document's copy.
/// A click or Enter chooses one. Until it is first given its rows it shows nothing, so that it says no false "none".
class ZRecentFileList : public QListView
{
    Q_OBJECT

public:
    explicit ZRecentFileList(QWidget *parent);

    /// Each row's text is its record's path.
    void setFiles(const RecordInfoList &records);
    /// Whether it has been given its rows.
    bool isListed() const { return m_listed; }
    const RecordInfo &record(int row) const { return m_records.at(row); }

signals:
    void fileChosen(const RecordInfo &record);

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    static QString emptyHint();

    void choose(const QModelIndex &index);

    QStringListModel *const m_paths;
    RecordInfoList m_records;
    bool m_listed = false;
};

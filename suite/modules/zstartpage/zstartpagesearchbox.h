#pragma once

#include "dozovov/recent/recordinfo.h"

#include <QWidget>

class QLineEdit;
class QListWidget;
class QListWidgetItem;

/// The start page's search: typing lists the recent files whose name holds the text, the apps of the catalogue and
/// an address; Enter or a click opens the one chosen through the program's search handlers.
class ZStartPageSearchBox : public QWidget
{
    Q_OBJECT

public:
    enum ResultKind { FileResult, AppResult, AddressResult };

    explicit ZStartPageSearchBox(QWidget *parent);

    /// The recent files that the search looks through: a cloud document's copy by the file's own name.
    void setRecentFiles(const RecordInfoList &records);

signals:
    /// A search begins before the recent files have been given: a receiver gives them before it returns.
    void recentFilesWanted();

public:
    /// Whether the text is offered as an address: it has a scheme and a host.
    static bool isAddress(const QString &text);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void updateResults();
    void addResult(ResultKind kind, const QString &value, const QString &label);
    void appendApps(const QString &keyword);
    void choose(const QListWidgetItem *item);
    /// Whether the app started.
    bool runApp(const QString &appId);
    /// The list is made at the first search, so that a start to the start page does not pay for it.
    QListWidget *results();

    QLineEdit *const m_edit;
    QListWidget *m_results = nullptr;
    RecordInfoList m_recentFiles;
    bool m_recentFilesGiven = false;
    bool m_catalogueAsked = false;
};

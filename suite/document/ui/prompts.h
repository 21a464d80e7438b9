#pragma once

#include <QObject>

class Document;
class DocumentWindow;
class QDialog;
class QPrinter;

/// The process's dialogs. Each stands over the shell window that hosts \a window, which may be null.
class Prompts : public QObject
{
    Q_OBJECT

public:
    enum class SaveChoice { Save, Discard, Cancel };
    enum class NewerVersionChoice { Replace, SaveCopy, Cancel };

    bool isActive() const { return m_depth > 0; }

    SaveChoice askToSave(DocumentWindow *window, const QString &name);
    bool confirmOverwrite(DocumentWindow *window, const QString &name);
    /// The cloud file has a newer version, stored elsewhere, than the one that the changes began from: the user may
    /// replace it, which leaves it among the file's versions, or save the changes as a copy and keep both.
    NewerVersionChoice askAboutNewerVersion(DocumentWindow *window, const QString &name);
    /// Empty when the user cancels. Without \a nameFilters the dialog lists every file.
    QString askForPath(DocumentWindow *window, const QString &title, const QString &proposal,
                       const QStringList &nameFilters = {});
    bool choosePrinter(DocumentWindow *window, QPrinter &printer);
    void showError(DocumentWindow *window, const QString &title, const QString &reason);
    void showProperties(DocumentWindow *window, Document &document);

signals:
    void modalChanged(bool modal, qint64 dialogWid);

private:
    int exec(QDialog &dialog, DocumentWindow *window);

    int m_depth = 0;
};

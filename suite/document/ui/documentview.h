#pragma once

#include "ui/command.h"

#include <QWidget>

#include <optional>

class Bar;
class Document;
class PageEdit;
class ZLiteLabel;

/// One document as the user sees it: a toolbar, a notice when there is something to say, the text and a status line.
class DocumentView : public QWidget
{
    Q_OBJECT

public:
    explicit DocumentView(Document &document);

    /// Why the unsaved changes have no backup; empty when they have one.
    void setBackupProblem(const QString &problem);
    /// What the program has to say of files that it set aside or cannot read, a line each, until the user closes it.
    void setFileNotices(const QStringList &notices);
    /// What the document waits for, said while it waits; empty when it waits for nothing.
    void setWaitingFor(const QString &wait);

signals:
    void commandRequested(Command command);
    void fileNoticesClosed();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Bar *createToolBar();
    /// "File", whose menu holds the global auto-save switch.
    void addFileMenu(Bar *bar);
    Bar *createNoticeBar();
    Bar *createFileNoticeBar();
    Bar *createStatusBar();
    QString notice() const;
    QString restoredNotice() const;
    void updateState();
    /// Whether another program has written the file since this window read or saved it, or since the changes that
    /// came back from a backup began, as far as that is known without reading the file; none while a look that reads
    /// it is on its way, which says so once it is done.
    std::optional<bool> isWrittenElsewhere();
    /// Says so when that has changed.
    void lookAtFile();
    /// Reads the file away from the windows, as a large one takes a while, for a look that its size and time cannot
    /// tell.
    void startLook();
    void updatePosition();
    void nameWindow();
    /// Has a screen reader say what the notices say that it has not said yet, while the document shows.
    void speakNotices();

    Document &m_document;
    QString m_backupProblem;
    QString m_waitingFor;
    bool m_changedOnDisk = false;
    bool m_looking = false;
    PageEdit *const m_edit;
    Bar *m_noticeBar = nullptr;
    ZLiteLabel *m_notice = nullptr;
    Bar *m_fileNoticeBar = nullptr;
    ZLiteLabel *m_fileNotice = nullptr;
    ZLiteLabel *m_location = nullptr;
    ZLiteLabel *m_position = nullptr;
    ZLiteLabel *m_format = nullptr;
    // What a screen reader last heard of each notice; a notice that has gone is heard again as it comes back.
    QString m_spokenNotice;
    QString m_spokenFileNotice;
};

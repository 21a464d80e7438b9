#include "documentview.h"

#include "cloud/cloudplace.h"
#include "dozovov/core/spokenname.h"
#include "dozovov/widgets/zlitebutton.h"
#include "dozovov/widgets/zlitelabel.h"
#include "dozovov/widgets/zlitemenu.h"
#include "files/document.h"
#include "model/autosaveswitch.h"
#include "os/accessibilitybus.h"
#include "ui/bar.h"
#include "ui/pageedit.h"
#include "ui/printing.h"
#include "zrt/zbackupcenterhelper.h"

#include <QFileInfo>
#include <QThread>
#include <QVBoxLayout>

#include <memory>

namespace {

struct CommandRow
{
    Command command;
    const char *icon;
    const char *text;
    const char *key;
};

constexpr CommandRow CommandRows[] = {
    {Command::Save, "save", QT_TRANSLATE_NOOP("DocumentView", "Save"), "Ctrl+S"},
    {Command::SaveAs, "copy", QT_TRANSLATE_NOOP("DocumentView", "Save As"), "Ctrl+Shift+S"},
    {Command::Print, "print", QT_TRANSLATE_NOOP("DocumentView", "Print"), "Ctrl+P"},
    {Command::ExportPdf, "share", QT_TRANSLATE_NOOP("DocumentView", "Export to PDF"), ""},
};

bool isAvailable(Command command, const Document &document)
{
    if (command == Command::Save)
        return !document.isReadOnly();
    return command == Command::SaveAs || checkPrintable(document);
}

QString describe(const TextEncoding &encoding)
{
    const QString lineEnd = QString(encoding.lineEnd).replace('\r', "CR").replace('\n', "LF");
    return (encoding.byteOrderMark ? DocumentView::tr("UTF-8 with BOM") : "UTF-8") + "  ·  " + lineEnd;
}

} // namespace

DocumentView::DocumentView(Document &document)
    : m_document(document)
    , m_edit(new PageEdit(document, this))
{
    auto *column = new QVBoxLayout(this);
    ZDrawHelper::resetLayout(column);
    column->addWidget(createToolBar());
    column->addWidget(createFileNoticeBar());
    column->addWidget(createNoticeBar());
    column->addWidget(m_edit, 1);
    column->addWidget(createStatusBar());
    setFocusProxy(m_edit);
    // The user who comes back to the text learns whether another program, or another shell, has written its file
    // meanwhile.
    m_edit->installEventFilter(this);

    connect(&document, &Document::stateChanged, this, &DocumentView::updateState);
    connect(m_edit, &PageEdit::cursorPositionChanged, this, &DocumentView::updatePosition);
    updateState();
    updatePosition();
}

Bar *DocumentView::createToolBar()
{
    auto *bar = new Bar("DocumentToolBar", Qt::BottomEdge, this);
    addFileMenu(bar);
    bar->addSeparator();
    for (const CommandRow &row : CommandRows) {
        if (row.command == Command::Print)
            bar->addSeparator();
        ZLiteButton *button = bar->addButton(row.icon, tr(row.text), row.key);
        button->setEnabled(isAvailable(row.command, m_document));
        connect(button, &ZLiteButton::clicked, this, [this, &row] { emit commandRequested(row.command); });
    }

    bar->addSeparator();
    ZLiteButton *undo = bar->addButton("undo", {}, tr("Undo (Ctrl+Z)"));
    ZLiteButton *redo = bar->addButton("redo", {}, tr("Redo (Ctrl+Y)"));
    undo->setEnabled(m_document.text()->isUndoAvailable());
    redo->setEnabled(false);
    // The text of a read-only editor, as while its document's close saves it, stays as it is.
    connect(undo, &ZLiteButton::clicked, m_edit, [this] {
        if (!m_edit->isReadOnly())
            m_edit->undo();
    });
    connect(redo, &ZLiteButton::clicked, m_edit, [this] {
        if (!m_edit->isReadOnly())
            m_edit->redo();
    });
    connect(m_edit, &PageEdit::undoAvailable, undo, &QWidget::setEnabled);
    connect(m_edit, &PageEdit::redoAvailable, redo, &QWidget::setEnabled);
    bar->addStretch();
    return bar;
}

void DocumentView::addFileMenu(Bar *bar)
{
    ZLiteButton *file = bar->addButton({}, tr("File"));
    auto *menu = new ZLiteMenu(this);
    QAction *autoSave = menu->addAction(tr("Auto-save all documents"));
    autoSave->setCheckable(true);
    AutoSaveSwitch &autoSaveSwitch = AutoSaveSwitch::instance();
    autoSave->setChecked(autoSaveSwitch.isOn());
    connect(&autoSaveSwitch, &AutoSaveSwitch::changed, autoSave, &QAction::setChecked);
    // The item shows what the shell holds, which tells every document once it has taken the choice.
    connect(autoSave, &QAction::triggered, this, [autoSave](bool on) {
        autoSave->setChecked(AutoSaveSwitch::instance().isOn());
        AutoSaveSwitch::instance().request(on);
    });
    connect(file, &ZLiteButton::clicked, menu, [file, menu] {
        const QRect button(file->mapToGlobal(QPoint()), file->size());
        menu->popup(button.bottomLeft(), button);
    });
}

Bar *DocumentView::createNoticeBar()
{
    m_noticeBar = new Bar("DocumentNoticeBar", Qt::BottomEdge, this);
    m_noticeBar->addIcon("document_notice");
    m_notice = m_noticeBar->addWrappingLabel();
    return m_noticeBar;
}

Bar *DocumentView::createFileNoticeBar()
{
    m_fileNoticeBar = new Bar("DocumentNoticeBar", Qt::BottomEdge, this);
    m_fileNoticeBar->addIcon("document_notice");
    m_fileNotice = m_fileNoticeBar->addWrappingLabel();
    ZLiteButton *close = m_fileNoticeBar->addButton("close", {}, tr("Close"));
    close->setObjectName("closeFileNotice");
    connect(close, &ZLiteButton::clicked, this, &DocumentView::fileNoticesClosed);
    m_fileNoticeBar->hide();
    return m_fileNoticeBar;
}

Bar *DocumentView::createStatusBar()
{
    auto *bar = new Bar("DocumentStatusBar", Qt::TopEdge, this);
    m_location = bar->addLabel(1);
    m_position = bar->addLabel();
    // The label follows every key: named by what it shows, it would be spoken at each. A screen reader reads where the
    // cursor is from its description when asked.
    m_position->setAccessibleName(tr("Cursor position"));
    m_format = bar->addLabel();
    return bar;
}

QString DocumentView::notice() const
{
    // Said only for as long as the wait lasts, and so before what stays true of the document.
    if (!m_waitingFor.isEmpty())
        return m_waitingFor;
    switch (m_document.kind()) {
    case Document::Kind::Binary:
        return tr("This file is not plain text. Its first bytes are shown read-only, and it stays as it is.");
    case Document::Kind::OtherEncoding:
        return tr("This file is not UTF-8 text. It is shown read-only, and some characters may look wrong.");
    case Document::Kind::TooLarge:
        return tr("This file is too large to edit. Its beginning is shown read-only.");
    case Document::Kind::Text:
        break;
    }
    if (!m_backupProblem.isEmpty())
        return tr("Your changes cannot be backed up (%1). Save them to keep them.").arg(m_backupProblem);
    // A backup is made a moment after the typing, so what was typed in the last moment before a crash may not be in
    // it: the notice says how far the recovered changes go.
    if (m_document.isRestored())
        return restoredNotice();
    if (m_changedOnDisk)
        return tr("“%1” has been changed by another program since this window read or saved it: saving asks before it "
                  "replaces that version.")
            .arg(m_document.name());
    if (const QFileInfo file(m_document.path()); file.exists() && !file.isWritable())
        return tr("This file is write-protected. Use Save As to keep your changes.");
    return {};
}

QString DocumentView::restoredNotice() const
{
    // Another program, or another window's save, may have written the file since the changes began: the changes are
    // shown, and a save asks before it replaces that version, but the user learns of it now.
    QString since;
    Document::FileSince file = m_document.fileSinceRestoredChanges();
    if (file == Document::FileSince::Unchanged && m_changedOnDisk)
        file = Document::FileSince::Changed;
    switch (file) {
    case Document::FileSince::Unchanged:
        break;
    case Document::FileSince::Changed:
        since = ' '
                + tr("“%1” has been changed by another program since these changes began: saving asks before it "
                     "replaces that version.")
                      .arg(m_document.name());
        break;
    case Document::FileSince::NotKnown:
        since = ' '
                + tr("Whether “%1” has been changed since these changes began is not known: saving asks before it "
                     "replaces it.")
                      .arg(m_document.name());
        break;
    }
    const QDateTime time = m_document.restoredBackupTime();
    if (const QString of = m_document.restoredChangesOf(); !of.isEmpty() && time.isValid())
        return tr("These are unsaved changes of “%1” from another window, as they were backed up at %2; they were "
                  "recovered as a new document, and what was typed after that is not in the backup. Save them to "
                  "keep them.")
            .arg(QFileInfo(of).fileName(), ZBackupCenterHelper::backupTimeText(time));
    if (time.isValid())
        return tr("Your unsaved changes as they were backed up at %1 were recovered; what was typed after that is not "
                  "in the backup. Save to keep them.")
                   .arg(ZBackupCenterHelper::backupTimeText(time))
               + since;
    return tr("The last backup of your unsaved changes was recovered. Save to keep it.") + since;
}

void DocumentView::setBackupProblem(const QString &problem)
{
    m_backupProblem = problem;
    updateState();
}

void DocumentView::setFileNotices(const QStringList &notices)
{
    m_fileNotice->setText(notices.join(u'\n'));
    m_fileNoticeBar->setVisible(!notices.isEmpty());
    speakNotices();
}

void DocumentView::setWaitingFor(const QString &wait)
{
    m_waitingFor = wait;
    updateState();
}

std::optional<bool> DocumentView::isWrittenElsewhere()
{
    if (m_document.isReadOnly() || m_document.path().isEmpty())
        return false;
    const std::optional<bool> changed = m_document.glanceAtFile();
    if (!changed)
        startLook();
    return changed;
}

void DocumentView::lookAtFile()
{
    if (const std::optional<bool> changed = isWrittenElsewhere(); changed && *changed != m_changedOnDisk)
        updateState();
}

void DocumentView::startLook()
{
    // What changes meanwhile is seen as the look is taken in, which looks again where it no longer tells.
    if (std::exchange(m_looking, true))
        return;
    const auto look = std::make_shared<Document::FileLook>(m_document.fileLook());
    QThread *thread = QThread::create([look] { look->make(); });
    // A view that goes first hears nothing of it; the document goes after its view.
    connect(thread, &QThread::finished, this, [this, look] {
        m_looking = false;
        m_document.takeLook(*look);
        updateState();
    });
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    thread->start();
}

bool DocumentView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_edit && event->type() == QEvent::FocusIn)
        lookAtFile();
    return QWidget::eventFilter(watched, event);
}

void DocumentView::updateState()
{
    // As a save or a recovery changes what the file is compared with. What the file's bytes are to tell is said once
    // they have been read.
    if (const std::optional<bool> changed = isWrittenElsewhere())
        m_changedOnDisk = *changed;
    m_notice->setText(notice());
    m_noticeBar->setVisible(!m_notice->text().isEmpty());
    const QString location = cloudplace::location(m_document);
    m_location->setText(location.isEmpty() ? tr("Not saved yet") : location);
    m_format->setText(m_document.isReadOnly() ? tr("Read-only") : describe(m_document.encoding()));
    if (isVisible())
        nameWindow();
    speakNotices();
}

void DocumentView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    lookAtFile();
    nameWindow();
    speakNotices();
}

// The keys stay in the text as a notice comes, after a backup, a recovery or a wait, and a screen reader would not
// hear it.
void DocumentView::speakNotices()
{
    const auto speak = [this](ZLiteLabel *notice, QString &spoken) {
        const QString text = notice->text();
        if (text.isEmpty())
            spoken.clear();
        if (text.isEmpty() || text == spoken || !isVisible())
            return;
        spoken = text;
        os::announce(notice, text);
    };
    speak(m_notice, m_spokenNotice);
    speak(m_fileNotice, m_spokenFileNotice);
}

// The window shows one document at a time: a screen reader that hears it activated hears which.
void DocumentView::nameWindow()
{
    if (QWidget *top = window(); top != this)
        dozovov::setSpokenName(top, m_document.name());
}

void DocumentView::updatePosition()
{
    const QTextCursor cursor = m_edit->textCursor();
    const QString position = tr("Line %1, column %2").arg(cursor.blockNumber() + 1).arg(cursor.positionInBlock() + 1);
    m_position->setText(position);
    dozovov::setSpokenDescription(m_position, position);
}

void DocumentView::keyPressEvent(QKeyEvent *event)
{
    const QKeySequence pressed(int(event->modifiers() & ~Qt::GroupSwitchModifier) | event->key());
    for (const CommandRow &row : CommandRows) {
        if (*row.key && pressed == QKeySequence(row.key)) {
            emit commandRequested(row.command);
            return;
        }
    }
    event->ignore();
}

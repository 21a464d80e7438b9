#include "prompts.h"

#include "cloud/cloudplace.h"
#include "dozovov/widgets/fixedfiledialog.h"
#include "dozovov/widgets/suitefileicons.h"
#include "dozovov/widgets/zlitecontentdlg.h"
#include "dozovov/window/foreignwindow.h"
#include "files/document.h"
#include "os/userfile.h"
#include "os/x11/windows.h"
#include "ui/documentwindow.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QPointer>
#include <QPrintDialog>
#include <QTimer>
#include <QWindow>

namespace {

class MessageBox : public ZLiteContentDlg
{
public:
    MessageBox(IconType icon, const QString &title, const QString &text, QWidget *parent = nullptr)
        : ZLiteContentDlg(parent, icon)
    {
        setTitle(title);
        setWindowTitle(title);
        setContent(text);
    }
};

/// Makes a dialog belong to a window of another process, and centres it there. The toolkit resets the owner whenever it
/// shows a widget, so this is done in the last moment before the window is mapped.
class ForeignOwner : public QObject
{
public:
    ForeignOwner(QDialog &dialog, os::WindowId owner)
        : m_dialog(dialog)
        , m_owner(os::isWindow(owner) ? QWindow::fromWinId(owner) : nullptr)
    {
        if (!m_owner)
            return;
        dialog.installEventFilter(this);
    }

    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Show && !event->spontaneous()) {
            m_dialog.windowHandle()->setTransientParent(m_owner.get());
            m_dialog.move(dozovov::centredOverForeignWindow(m_dialog.size(), m_owner->winId()));
        }
        return false;
    }

private:
    QDialog &m_dialog;
    const std::unique_ptr<QWindow> m_owner;
};

/// Activates a dialog once it is first on the screen. The user may not have touched this process lately, and the
/// window manager would then keep the dialog inactive; it does not hear a request for a window that it has not taken
/// on yet.
class FirstActivation : public QObject
{
public:
    explicit FirstActivation(QDialog &dialog)
        : m_window(dialog.windowHandle())
    {
        if (m_window)
            m_window->installEventFilter(this);
    }

    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::Expose || !m_window->isExposed())
            return false;
        m_window->removeEventFilter(this);
        // Asked to activate the window that has the keyboard, the window manager gives it to the window itself.
        if (const os::WindowId window = m_window->winId(); !os::isSameOrInside(os::focusWindow(), window))
            os::activateWindow(window);
        return false;
    }

private:
    const QPointer<QWindow> m_window;
};

/// Keeps the activation with a dialog over the host's window while it stands. A window manager that hands the keyboard
/// to the host's window itself, as it may while it passes it on from a window that has just closed, would leave the
/// dialog inactive, where the user's Escape or Return would go nowhere; the host's window may not even tell the
/// document that it became active, having counted itself active all along.
class KeepActivation : private QAbstractNativeEventFilter
{
public:
    KeepActivation(QDialog &dialog, os::WindowId hostWindow)
        : m_dialog(&dialog)
        , m_hostWindow(hostWindow)
    {
        if (m_hostWindow)
            qApp->installNativeEventFilter(this);
    }
    ~KeepActivation() override
    {
        if (m_hostWindow)
            qApp->removeNativeEventFilter(this);
    }
    Q_DISABLE_COPY_MOVE(KeepActivation)

private:
    bool nativeEventFilter(const QByteArray &eventType, void *message, long *) override
    {
        if (!m_dialog || !m_dialog->isVisible() || !os::isActiveWindowChange(eventType, message)
            || os::activeWindow() != m_hostWindow)
            return false;
        // A question of the dialog's own stands over it and keeps the activation itself.
        if (QApplication::activeModalWidget() == m_dialog)
            os::activateWindow(m_dialog->winId());
        return false;
    }

    const QPointer<QDialog> m_dialog;
    const os::WindowId m_hostWindow;
};

/// How long after a dialog has closed a move of the keyboard is the window manager's answer to the close.
constexpr int HandoutTimeMs = 1500;

/// Gives the keyboard back to the document once the window manager has handed it from a closed dialog to the host's
/// window. The host passes it on as it sees its window activated; but a window manager may give that window the
/// keyboard for a moment while the dialog still stands, and the host then takes its window for active all along.
class KeyboardBack : public QObject, private QAbstractNativeEventFilter
{
public:
    KeyboardBack(DocumentWindow *window, os::WindowId hostWindow)
        : QObject(window)
        , m_window(window)
        , m_hostWindow(hostWindow)
    {
        qApp->installNativeEventFilter(this);
        QTimer::singleShot(HandoutTimeMs, this, &QObject::deleteLater);
    }
    ~KeyboardBack() override { qApp->removeNativeEventFilter(this); }
    Q_DISABLE_COPY_MOVE(KeyboardBack)

private:
    bool nativeEventFilter(const QByteArray &eventType, void *message, long *) override
    {
        if (m_settled || !os::isActiveWindowChange(eventType, message))
            return false;
        // The window manager may hold the keyboard itself for a moment; a user gone elsewhere keeps it there.
        const os::WindowId active = os::activeWindow();
        if (!active)
            return false;
        if (active == m_hostWindow)
            m_window->takeFocus();
        m_settled = true;
        deleteLater();
        return false;
    }

    DocumentWindow *const m_window;
    const os::WindowId m_hostWindow;
    bool m_settled = false;
};

constexpr QSize SaveDialogSize(900, 560);

/// The toolkit's print dialog opens the output file that it is given to see whether it may be written, before it
/// accepts, and would wait there at a pipe: a place that takes no pages, a pipe, a device or a link that leads nowhere,
/// is refused before it looks.
class PrintDialog : public QPrintDialog
{
public:
    explicit PrintDialog(QPrinter *printer)
        : QPrintDialog(printer)
    {
        // The toolkit's own name of its output file's field, and of its slot that looks at the file.
        m_output = findChild<QLineEdit *>(QStringLiteral("filename"));
        auto *buttons = findChild<QDialogButtonBox *>();
        if (!m_output || !buttons || metaObject()->indexOfSlot("_q_checkFields()") < 0)
            return;
        disconnect(buttons, &QDialogButtonBox::accepted, this, nullptr);
        connect(buttons, &QDialogButtonBox::accepted, this, &PrintDialog::checkOutput);
    }

private:
    void checkOutput()
    {
        if (m_output->isEnabled() && !m_output->text().isEmpty()) {
            if (const os::WriteTarget target = os::writeTargetOf(m_output->text()); !target) {
                MessageBox box(MessageBox::ErrorIcon, windowTitle(),
                               Prompts::tr("Nothing can be printed to %1: %2").arg(m_output->text(), target.refusal),
                               this);
                box.setOnlyButton();
                box.exec();
                return;
            }
        }
        QMetaObject::invokeMethod(this, "_q_checkFields");
    }

    QLineEdit *m_output = nullptr;
};

} // namespace

int Prompts::exec(QDialog &dialog, DocumentWindow *window)
{
    const qint64 wid = qint64(dialog.winId());
    const os::WindowId host = window ? os::parentWindow(window->wid()) : 0;
    const os::WindowId hostWindow = os::topLevelWindow(host);
    const ForeignOwner owner(dialog, hostWindow);
    const FirstActivation activation(dialog);
    const KeepActivation kept(dialog, hostWindow);

    if (m_depth++ == 0)
        emit modalChanged(true, wid);
    const int result = dialog.exec();
    if (--m_depth == 0) {
        if (hostWindow)
            new KeyboardBack(window, hostWindow);
        emit modalChanged(false, wid);
    }
    return result;
}

Prompts::SaveChoice Prompts::askToSave(DocumentWindow *window, const QString &name)
{
    MessageBox box(MessageBox::WarningIcon, tr("Save changes to “%1”?").arg(name),
                   tr("If you discard them, they are lost for good."));
    box.setButtonText(MessageBox::ConfirmButton, tr("&Save"));
    box.setButtonText(MessageBox::AlternativeButton, tr("&Discard"));
    switch (exec(box, window)) {
    case QDialog::Accepted:
        return SaveChoice::Save;
    case MessageBox::AlternativeResult:
        return SaveChoice::Discard;
    default:
        return SaveChoice::Cancel;
    }
}

bool Prompts::confirmOverwrite(DocumentWindow *window, const QString &name)
{
    MessageBox box(MessageBox::WarningIcon, tr("“%1” was changed by another program").arg(name),
                   tr("Saving replaces those changes with your version."));
    box.setButtonText(MessageBox::ConfirmButton, tr("&Replace"));
    box.setDefaultButton(MessageBox::CancelButton);
    return exec(box, window) == QDialog::Accepted;
}

Prompts::NewerVersionChoice Prompts::askAboutNewerVersion(DocumentWindow *window, const QString &name)
{
    MessageBox box(MessageBox::WarningIcon, tr("A newer version of “%1” is in the cloud").arg(name),
                   tr("It was stored elsewhere after your changes began. Replacing it keeps it among the file's "
                      "versions; a copy keeps both as they are."));
    box.setButtonText(MessageBox::ConfirmButton, tr("&Replace"));
    box.setButtonText(MessageBox::AlternativeButton, tr("Save a &Copy"));
    box.setDefaultButton(MessageBox::CancelButton);
    switch (exec(box, window)) {
    case QDialog::Accepted:
        return NewerVersionChoice::Replace;
    case MessageBox::AlternativeResult:
        return NewerVersionChoice::SaveCopy;
    default:
        return NewerVersionChoice::Cancel;
    }
}

QString Prompts::askForPath(DocumentWindow *window, const QString &title, const QString &proposal,
                            const QStringList &nameFilters)
{
    // As the shell's Save As shows it: the filters by their names, the first chosen, and the suite's pictures.
    QFileDialog dialog(nullptr, title, proposal);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    if (!nameFilters.isEmpty())
        dialog.setNameFilters(nameFilters);
    dozovov::fixFileDialog(dialog, SaveDialogSize);
    SuiteFileIcons::showIn(dialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QFileInfo(proposal).suffix());
    return exec(dialog, window) == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
}

bool Prompts::choosePrinter(DocumentWindow *window, QPrinter &printer)
{
    PrintDialog dialog(&printer);
    return exec(dialog, window) == QDialog::Accepted;
}

void Prompts::showError(DocumentWindow *window, const QString &title, const QString &reason)
{
    MessageBox box(MessageBox::ErrorIcon, title, reason);
    box.setOnlyButton();
    exec(box, window);
}

void Prompts::showProperties(DocumentWindow *window, Document &document)
{
    const QLocale locale;
    QStringList lines;
    if (const QFileInfo file(document.path()); file.exists()) {
        lines << tr("Folder: %1").arg(cloudplace::folder(document))
              << tr("Size: %1").arg(locale.formattedDataSize(file.size()))
              << tr("Modified: %1").arg(locale.toString(file.lastModified(), QLocale::ShortFormat));
    }
    if (!document.isReadOnly()) {
        lines << tr("Lines: %L1").arg(document.text()->blockCount())
              << tr("Characters: %L1").arg(document.text()->characterCount() - 1);
    }
    MessageBox box(MessageBox::InformationIcon, document.name(), lines.join('\n'));
    box.setOnlyButton();
    exec(box, window);
}

#pragma once

#include <QWidget>

#include <functional>
#include <vector>

class QAccessibleEvent;
class QStackedLayout;

namespace os {
class EmbeddedWindow;
struct WindowMessage;
} // namespace os

/// A top-level window that lives inside a page of the shell and shows one of its documents at a time.
class DocumentWindow : public QWidget
{
    Q_OBJECT

public:
    DocumentWindow();

    /// Lets assistive clients find the document windows below the program, and gives its buttons the suite's press;
    /// called once the application object stands.
    static void exposeToAssistiveClients();
    /// Whether \a event tells of a focus in a document window that waits for its host's window to be active.
    static bool holdsBack(QAccessibleEvent *event);

    /// What the shell knows the window by.
    qint64 wid() const { return m_wid; }
    bool isOnScreen() const;
    /// Runs \a work once the shell has named a host: its requests can overtake that message.
    void whenAttached(std::function<void()> work);
    /// Catches up with a host that has been shown or exchanged.
    void followHost();
    /// Takes the keyboard, or as soon as the window can have it; while a question of this process stands over the
    /// host's window, the question takes it.
    /// A screen reader hears of the text where it gains the keyboard; also where it held it, after the host's window
    /// was heard activated; or not, where it was heard last.
    enum class FocusNews { WhereGained, AlsoWhereHeld, HeardLast };
    void takeFocus(FocusNews news = FocusNews::WhereGained);

    /// Takes the view over and shows it.
    void addView(QWidget *view);
    void setCurrentView(QWidget *view);
    /// Takes the keyboard from the view, before it is deleted or moves to another window, without a word to assistive
    /// clients.
    void releaseView(QWidget *view);
    QWidget *currentView() const;

signals:
    void documentRequested(qint64 id);
    /// Keys that mean nothing to the document, as the shell's shortcuts are written.
    void shortcutPressed(const QString &key);
    void filesDropped(const QStringList &files);

protected:
    bool nativeEvent(const QByteArray &eventType, void *message, long *result) override;
    void keyPressEvent(QKeyEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void handleShellMessage(const os::WindowMessage &message);
    void attachTo(WId host, bool activate);
    void preparePicture(WId host);
    void retryFocus();
    void activateQuestion(QWidget *question);
    void announceFocusRegained();
    void holdFocusBack();

    os::EmbeddedWindow *const m_embedding;
    QStackedLayout *const m_views;
    qint64 m_wid = 0;
    bool m_focusPending = false;
    bool m_hostNamed = false;
    // Whether the host has said that its window is active and hands the keyboard on, since it last said otherwise.
    bool m_hostActive = false;
    // A focus that a screen reader was not told of while the host's window was inactive.
    bool m_focusHeldBack = false;
    quint64 m_holdTurn = 0;
    std::vector<std::function<void()>> m_waitingWork;
};

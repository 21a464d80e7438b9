#pragma once

#include "pages/plugin/zdrovpluginwidget.h"

#include <QPointer>
#include <QWidget>

#include <limits>
#include <memory>

class ZDrovArdoPage;
class ZDrovMainWindow;
class ZDrovPage;
class ZDrovServicesCobClient;

/// Hosts the top-level window of a document process inside a document page. The embedding is cooperative: the client
/// is told the container's handle, moves its own window under it and follows its size.
class ZDrovWindowContainerWidget : public QWidget
{
    Q_OBJECT

public:
    /// \a page is a ZDrovArdoPage.
    ZDrovWindowContainerWidget(QWidget *page, ZDrovPluginWidget::WidgetType type);
    ~ZDrovWindowContainerWidget() override;

    // The hosted window. In direct-call mode its handle is the address of a widget of this process.
    /// Asks the document process for a window, unless one is hosted.
    void load();
    /// Invites the window in; 0 forgets the hosted one.
    void setContainedWindow(WId window, bool activate);
    /// Forgets the window, and that it had attached, without telling anybody.
    void resetContainedWindow();
    WId containedWindow() const;
    QWidget *containedWidget() const;
    /// The hosted window while it can take the keyboard: attached, and its process not suspended.
    WId keyboardWindow() const;
    void updateClientGeometry(bool fromDockChange);
    /// Moves the page, with the hosted window, into another main window. Does nothing without a hosted window.
    void moveTo(ZDrovMainWindow *target, int index);
    /// Nothing to do on X, where a window never paints over its children.
    void requestFullExpose() {}
    void stopFullExpose() {}

    // Notices to the client
    void setClientActive(unsigned int active, long value, bool wait);
    void sendClientShowActive(bool flag);
    void setClientFocus(bool focus);
    void setClientOperable(bool operable);
    void setClientSubWindowActive(qint64 id);
    void setClientSubWindowExtcmd(qint64 id, const QString &command);
    void notifyClientMove();
    void notifyClientSubWindowBreakIO(qint64 id);
    void notifyClientCancelOpenIO();
    void notifyClientWithDpiValue();
    /// Whether the query was delivered.
    bool setQueryArdoSubpageClose();
    void beginDragOutApiEventSuppress();
    void endDragOutApiEventSuppress();

    // Keyboard navigation into the client
    void notifyClientFocusNavigate(int keyType);
    void notifyClientAboutDrovCloseFocusNav();
    void notifyClientCloseFocusNavigate();

signals:
    void containedWindowSetParentCompleted();

public slots:
    void onSkinChanged();
    void onAeroChanged();
    void onSetArdoThemeData(const QString &type, const QString &className, const QString &prop,
                            const QStringList &value);
    void on_centralCurrentPageAboutToChange(ZDrovPage *from, ZDrovPage *to);
    void on_centralCurrentPageChanged(ZDrovPage *current);
    void onMainWinStackedWidgetChanged(QWidget *widget);
    void onMainWinStateChanged(Qt::WindowStates oldStates, Qt::WindowStates newStates);
    void onMainWindowActiveChanged(bool active);
    void onActivateSubWindowByDocumentFullName(const QString &fullName);
    void onMainWindowFontChanged();
    void finishConnected();

protected:
    bool event(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    bool nativeEvent(const QByteArray &eventType, void *message, long *result) override;

private:
    /// What messages are sent to; 0 without a client.
    WId messageTarget() const;
    bool isAttached() const { return m_containedWindow && m_parentBuilt; }
    bool isClientSuspended() const;
    ZDrovMainWindow *mainWindow() const;
    bool activatesOnAttach(bool requested) const;
    /// While a modal dialog holds the window, the document in it is handed no keyboard, by any message: the keys
    /// typed into the window would reach the document from under the dialog. The window hands the keyboard on once
    /// the dialog has gone. A dialog of another window leaves this one's document to its user.
    bool keyboardStaysWithDialog() const;
    bool clientLacksSkin() const;
    void endTabSwitchMark(qint64 id) const;
    /// Empty without a message target or an open channel.
    std::shared_ptr<ZDrovServicesCobClient> serviceClient() const;
    void releaseClientWindow();

    void connectMainWindowSignals();
    void disconnectMainWindowSignals();

    void sendFocusNavigation(const QString &logLine, quint32 message, quint32 wParam = 0);
    void onClientFocusNavigate(qint64 wid, int keyType);
    void onClientCloseFocusNavigate();
    void handleFocusMessage(quint32 message, quint32 wParam, qint64 lParam, bool fromEvent);

    ZDrovArdoPage *const m_page;
    const ZDrovPluginWidget::WidgetType m_widgetType;
    WId m_containedWindow = 0;
    QPointer<QWidget> m_containedWidget;
    bool m_widgetMode = false;
    bool m_parentBuilt = false;
    // A hand-over of the keyboard to the document waits for the accessibility bus.
    bool m_focusHandOverWaits = false;
    quint64 m_activationTurn = 0;
    // Where the count of what a screen reader heard stood as this client was last handed the keys; none at first.
    quint64 m_spokenTurnAtHandOver = std::numeric_limits<quint64>::max();
    bool m_activating = false;
    /// Whether the client was told last that its page is hidden. Until it is told so, it takes its page for shown.
    bool m_toldHidden = false;
    QVector<QMetaObject::Connection> m_mainWindowConnections;
};

/*
 * Builds the share window and reports its life to two listeners: the receiver object in the
 * parameters, told once that the page has loaded, and the callback, told once how the window
 * ended. The first show schedules the loading notice on the event loop. The stop button, the close
 * button and Escape all lead to closeEvent, and the first answer sent wins, so the callback runs
 * at most once for a window.
 */
#include "zsharewindow.h"

#include "dozovov/core/callbyname.h"
#include "dozovov/window/zlitemainwindow.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr int ShareWindowType = ZArdoCloudWidgetsGlobalDef::WidgetTypeDef::ShareWindow;
constexpr int WindowWidth = 420;

} // namespace

ZShareWindow::ZShareWindow(QWidget *parent, const QString &requestId, const QVariantMap &params,
                           const ZArdoCloudWidgetCallback &callback)
    : QWidget(parent, Qt::Dialog)
    , m_requestId(requestId)
    , m_params(params)
    , m_callback(callback)
    , m_mainWindow(parent)
{
    setObjectName("ZArdoCloudShareWindow");
    // The window deletes itself once closed, so whoever keeps it needs a weak pointer.
    setAttribute(Qt::WA_DeleteOnClose);
    const QString fileName = params.value("fileName").toString();
    setWindowTitle(tr("Share"));

    auto *title = new QLabel(tr("Share \"%1\"").arg(fileName), this);
    title->setObjectName("shareTitle");
    // A file name that looks like markup must show as it is written.
    title->setTextFormat(Qt::PlainText);
    auto *hint = new QLabel(tr("Anyone you invite can edit this document with you."), this);
    hint->setWordWrap(true);
    auto *stop = new QPushButton(tr("Stop collaboration"), this);
    stop->setObjectName("stopCollaboration");
    auto *close = new QPushButton(tr("Close"), this);
    close->setObjectName("close");
    connect(stop, &QPushButton::clicked, this, &ZShareWindow::stopCollaboration);
    connect(close, &QPushButton::clicked, this, &QWidget::close);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(stop);
    buttons->addWidget(close);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addWidget(hint);
    layout->addStretch();
    layout->addLayout(buttons);
    setFixedWidth(WindowWidth);
}

void ZShareWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!m_announced) {
        m_announced = true;
        // The page counts as loaded once the window is up.
        QTimer::singleShot(0, this, &ZShareWindow::announceLoaded);
    }
}

void ZShareWindow::announceLoaded()
{
    // A window closed before its page came up has nothing to announce.
    QObject *receiver = m_params.value("receiverObject").value<QObject *>();
    if (!receiver || !isVisible())
        return;
    // This is null when the parent is gone or is of another class, and the receiver is then called
    // with null.
    auto *window = qobject_cast<ZLiteMainWindow *>(m_mainWindow.data());
    dozovov::callByName(receiver, "onShareWindowWebPageLoadFinished", Qt::DirectConnection,
                        Q_ARG(ZLiteMainWindow *, window));
}

void ZShareWindow::stopCollaboration()
{
    // Sent before close(), whose own "close" answer is then dropped because m_answered is set.
    callBack({{"callbackType", "stopCollaboration"},
              {"fileInfo", QJsonObject{{"fileId", m_params.value("fileId").toString()}}}});
    close();
}

void ZShareWindow::closeEvent(QCloseEvent *event)
{
    // Qt hides the window only after this handler returns, so a window closed while up reports
    // "visible" as true.
    callBack({{"callbackType", "close"}});
    QWidget::closeEvent(event);
}

// Escape closes it, as it closes a dialog: the window is no dialog of the toolkit's, which would have done so itself.
void ZShareWindow::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void ZShareWindow::callBack(const QJsonObject &data)
{
    if (m_answered || !m_callback)
        return;
    // Set before the call, since the callback may close the window and so come back here.
    m_answered = true;
    m_callback(ShareWindowType, m_requestId, QJsonObject{{"visible", isVisible()}}, data);
}

/*
 * Keeps a black veil over the parent window by filtering the parent's events as well as its own.
 * When shown, the mask first takes a picture of the parent if windows cannot be blended, then
 * adopts the parent's size and place. Painting lays the fill on that picture or on the translucent
 * window. The compositor is asked for at construction, and that choice holds from then on.
 */
#include "zdrovmaskwidget.h"

#include "app/zdrovapplication.h"
#include "mainwindow/zdrovmainwindow.h"
#include "os/x11/windows.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

ZDrovMaskWidget::ZDrovMaskWidget(QWidget *parent)
    : QDialog(parent)
{
    if (os::isCompositorPresent())
        setAttribute(Qt::WA_TranslucentBackground);
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setModal(true);
    installEventFilter(this);
    if (parent)
        parent->installEventFilter(this);
}

ZDrovMaskWidget::~ZDrovMaskWidget()
{
    if (!m_releaseChildDialogs)
        return;
    // QObject's destructor deletes the children that are still attached, so they have to be
    // detached before it runs. setParent() also hides a dialog, and its owner must show it again.
    for (QDialog *dialog : findChildren<QDialog *>(QString(), Qt::FindDirectChildrenOnly))
        dialog->setParent(nullptr);
}

bool ZDrovMaskWidget::eventFilter(QObject *watched, QEvent *event)
{
    const bool result = QDialog::eventFilter(watched, event);
    QWidget *parent = parentWidget();
    if (!parent)
        return result;
    const QEvent::Type type = event->type();
    const bool own = watched == this && type == QEvent::Show;
    const bool ofParent = watched == parent && (type == QEvent::Resize || type == QEvent::Move || type == QEvent::Show);
    // Before the mask is on the screen, which would otherwise be in its own picture.
    if (own)
        takeBackdrop();
    if (own || ofParent)
        followParent(watched);
    return result;
}

void ZDrovMaskWidget::followParent(QObject *watched)
{
    QWidget *parent = parentWidget();
    setFixedSize(parent->size());
    QPoint target = parent->geometry().topLeft();
    const ZDrovMainWindow *current = drovApp ? drovApp->currentDrovMainWindow() : nullptr;
    // Applies to an event of the maximized main window itself. On the mask's own Show, watched is
    // the mask, and the parent's geometry gives the place.
    if (current && watched == current && current->isMaximized()) {
        const QScreen *screen = QGuiApplication::screenAt(parent->geometry().topLeft());
        // Without a screen at that point the new size stays, but the mask is not moved.
        if (!screen) {
            emit maskWidgetMoving();
            return;
        }
        target = screen->geometry().topLeft();
    }
    move(target);
    emit maskWidgetMoving();
}

void ZDrovMaskWidget::takeBackdrop()
{
    if (testAttribute(Qt::WA_TranslucentBackground))
        return;
    QWidget *parent = parentWidget();
    QScreen *screen = parent->screen();
    // The screen's own picture holds the documents' windows, which the parent cannot draw itself.
    m_backdrop = screen ? screen->grabWindow(parent->winId()) : parent->grab();
}

void ZDrovMaskWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (!m_backdrop.isNull())
        painter.drawPixmap(rect(), m_backdrop);
    // An alpha of 128 lets about half of each colour through, so 200 becomes about 100; 0 leaves
    // the parent undimmed.
    painter.fillRect(rect(), QColor(0, 0, 0, m_maskAlpha));
}

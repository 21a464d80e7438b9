/*
 * Wraps a frameless line edit in a themed box and holds its text to limits on characters and on
 * bytes. The owner passes each user edit to enforceRestrictions(), which corrects the line edit
 * itself, and can then ask isValid() about the result. The box is painted by the line edit's focus
 * and the pointer's place, so an event filter on the line edit requests the repaints.
 */
#include "zdrovcontenteditor.h"

#include "dozovov/theme/zdrawhelper.h"
#include "dozovov/theme/zlitestyle.h"

#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QStyleOption>

ZDrovContentEditor::ZDrovContentEditor(QWidget *parent)
    : QWidget(parent)
    , m_lineEdit(new QLineEdit(this))
{
    m_lineEdit->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_lineEdit->setFrame(false);
    m_lineEdit->installEventFilter(this);

    auto *layout = new QHBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(ZLiteStyle::dpiScaledMargins(15, 10, 15, 10));
    layout->addWidget(m_lineEdit);
}

void ZDrovContentEditor::selectAll()
{
    m_selectAllOnShow = true;
    m_lineEdit->selectAll();
}

QString ZDrovContentEditor::enforceRestrictions(const QString &edited)
{
    QString text = edited;
    const QRegExp &excluded = m_restrictions.excluded;
    // An unset pattern is empty and skipped. setText() moves the cursor to the end, so it is
    // called only when something was removed; it emits no textEdited, so the edit isn't handled a
    // second time.
    if (!excluded.isEmpty() && excluded.isValid() && text.remove(excluded) != edited)
        m_lineEdit->setText(text);
    if (!isTooLong(text))
        return text;

    // The dialog reports this edit once, with its final text. A paste can overshoot by more than one
    // character, so characters before the cursor go until the text fits.
    const QSignalBlocker blocker(m_lineEdit);
    m_lineEdit->backspace();
    // With maxBytes at 5 and "abcdefgh" pasted in a single-byte encoding, three backspaces in all
    // leave "abcde". The cursor test ends the loop where backspace has nothing left to take.
    while (isTooLong(m_lineEdit->text()) && m_lineEdit->cursorPosition() > 0)
        m_lineEdit->backspace();
    return m_lineEdit->text();
}

bool ZDrovContentEditor::isValid(const QString &text) const
{
    // Empty text is invalid even when both minimums are 0.
    return !text.isEmpty() && !isTooLong(text) && text.size() >= m_restrictions.minLength
           && text.toLocal8Bit().size() >= m_restrictions.minBytes;
}

bool ZDrovContentEditor::isTooLong(const QString &text) const
{
    return text.size() > m_lineEdit->maxLength() || text.toLocal8Bit().size() > m_restrictions.maxBytes;
}

bool ZDrovContentEditor::event(QEvent *event)
{
    if (event->type() == QEvent::Show) {
        m_lineEdit->setFocus();
        if (m_selectAllOnShow)
            m_lineEdit->selectAll();
    }
    return QWidget::event(event);
}

bool ZDrovContentEditor::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::FocusIn:
    case QEvent::FocusOut:
    case QEvent::Enter:
    case QEvent::Leave:
        update();
        break;
    case QEvent::ContextMenu:
        showContextMenu(static_cast<QContextMenuEvent *>(event)->globalPos());
        // Consumed here, or the line edit would open its own menu as well.
        return true;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void ZDrovContentEditor::showContextMenu(const QPoint &globalPos)
{
    // exec() runs an event loop in which the line edit can be destroyed, and its child menu with
    // it; the pointer is then null and the delete does nothing.
    const QPointer<QMenu> menu = m_lineEdit->createStandardContextMenu();
    ZLiteStyle::stylizePopup(menu, style());
    menu->exec(globalPos);
    delete menu;
}

void ZDrovContentEditor::paintEvent(QPaintEvent *)
{
    const QString themeClass = ZDrawHelper::getObjectThemeClassName(this);
    if (!ZDrawHelper::hasThemeClass(themeClass))
        return;

    QStyleOption option;
    option.initFrom(this);
    if (m_lineEdit->hasFocus())
        option.state |= QStyle::State_Sunken;
    else if (rect().contains(mapFromGlobal(QCursor::pos())))
        option.state |= QStyle::State_MouseOver;

    QPainter painter(this);
    ZDrawHelper::drawBackGround(&painter, rect(), themeClass, &option);
}

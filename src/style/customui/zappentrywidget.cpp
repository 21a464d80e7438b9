#include "zappentrywidget.h"

#include "dozovov/core/spokenname.h"
#include "dozovov/widgets/plainautotext.h"
#include "zappentry.h"

#include <QKeyEvent>
#include <QMouseEvent>

ZAppEntryWidget::ZAppEntryWidget(QWidget *parent, ZAppEntry *entry)
    : QWidget(parent)
    , m_entry(entry)
{
    setFocusPolicy(Qt::TabFocus);
    dozovov::setSpokenRole(this, QAccessible::PushButton);
    ZAppEntryWidget::onEntryChanged();
    connect(entry, &ZAppEntry::entryChanged, this, &ZAppEntryWidget::onEntryChanged);
    connect(this, &ZAppEntryWidget::clicked, entry, &ZAppEntry::onTriggered);
}

ZAppEntry *ZAppEntryWidget::entry() const
{
    return m_entry;
}

void ZAppEntryWidget::onEntryChanged()
{
    setVisible(m_entry->isVisible());
    setEnabled(m_entry->isEnabled());
    setToolTip(dozovov::plainAutoText(m_entry->label()));
    update();
}

void ZAppEntryWidget::mousePressEvent(QMouseEvent *event)
{
    QWidget::mousePressEvent(event);
    if (event->button() == Qt::LeftButton) {
        event->accept();
        setPressed(true);
    }
}

void ZAppEntryWidget::mouseReleaseEvent(QMouseEvent *event)
{
    QWidget::mouseReleaseEvent(event);
    // The action may delete this widget.
    const QPointer guard(this);
    if (event->button() == Qt::LeftButton && rect().contains(event->pos())) {
        event->accept();
        emit clicked();
    }
    if (guard)
        setPressed(false);
}

void ZAppEntryWidget::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    if ((key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) && !event->isAutoRepeat()) {
        event->accept();
        emit clicked();
        return;
    }
    QWidget::keyPressEvent(event);
}

void ZAppEntryWidget::accessiblePress()
{
    emit clicked();
}

void ZAppEntryWidget::setPressed(bool pressed)
{
    if (std::exchange(m_pressed, pressed) != pressed)
        update();
}

/*
 * Builds the content once, a word-wrapped plain-text label above a button row, and afterwards only
 * swaps the text and the buttons in it. The buttons are held through guarded pointers, so one that
 * is deleted elsewhere drops out of buttons() instead of dangling.
 */
#include "zlitepopover.h"

#include "zlitelabel.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QVBoxLayout>

ZLitePopover::ZLitePopover(QWidget *parent, Qt::WindowFlags flags)
    : ZLitePopupWidget(parent, flags)
{
    auto *content = new QWidget;
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins({});
    m_text = new ZLiteLabel(content);
    m_text->setWordWrap(true);
    m_text->setTextFormat(Qt::PlainText);
    m_text->hide();
    layout->addWidget(m_text);
    m_buttonRow = new QHBoxLayout;
    // The stretch comes first and takes the spare width, which pushes the buttons to the right.
    m_buttonRow->addStretch();
    layout->addLayout(m_buttonRow);
    setContentWidget(content);
}

void ZLitePopover::setDefaultText(const QString &text)
{
    m_text->setText(text);
    m_text->setVisible(!text.isEmpty());
}

QString ZLitePopover::defaultText() const
{
    return m_text->text();
}

void ZLitePopover::setButtons(const QList<QAbstractButton *> &buttons)
{
    // A button that is in both lists survives. The others are deleted from the event loop, so a
    // button's own click may replace the row.
    for (const QPointer<QAbstractButton> &button : qAsConst(m_buttons)) {
        if (button && !buttons.contains(button))
            button->deleteLater();
    }
    m_buttons.clear();
    for (QAbstractButton *button : buttons) {
        if (!button)
            continue;
        button->setParent(contentWidget());
        m_buttonRow->addWidget(button);
        button->show();
        m_buttons << button;
    }
}

QList<QAbstractButton *> ZLitePopover::buttons() const
{
    QList<QAbstractButton *> buttons;
    for (const QPointer<QAbstractButton> &button : m_buttons) {
        if (button)
            buttons << button;
    }
    return buttons;
}

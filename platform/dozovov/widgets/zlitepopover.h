#pragma once

#include "zlitepopupwidget.h"

#include <QList>
#include <QPointer>

class QAbstractButton;
class QHBoxLayout;
class ZLiteLabel;

// A pop-up panel that says one text and offers a row of buttons under it, at the right.
class ZLitePopover : public ZLitePopupWidget
{
    Q_OBJECT

public:
    explicit ZLitePopover(QWidget *parent = nullptr, Qt::WindowFlags flags = Qt::Popup);

    void setDefaultText(const QString &text);
    QString defaultText() const;
    // Takes the buttons over and deletes the ones before.
    void setButtons(const QList<QAbstractButton *> &buttons);
    QList<QAbstractButton *> buttons() const;

private:
    ZLiteLabel *m_text;
    QHBoxLayout *m_buttonRow;
    QList<QPointer<QAbstractButton>> m_buttons;
};

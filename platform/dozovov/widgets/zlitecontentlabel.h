#pragma once

#include "zlitewidget.h"

#include <QIcon>

class QLabel;
class ZLiteLabel;

// A line of text with an optional icon before it, as the titles of pop-ups and cards show them.
class ZLiteContentLabel : public ZLiteWidget
{
    Q_OBJECT

public:
    explicit ZLiteContentLabel(QWidget *parent = nullptr);
    explicit ZLiteContentLabel(const QString &text, QWidget *parent = nullptr);

    void setText(const QString &text);
    QString text() const;
    // A null icon hides it.
    void setIcon(const QIcon &icon, const QSize &size);
    QIcon icon() const { return m_icon; }
    void setSpacing(int spacing);
    // The label that shows the text, for its font and theme class.
    ZLiteLabel *textLabel() const { return m_text; }

protected:
    void changeEvent(QEvent *event) override;

private:
    void updateIcon();

    QLabel *m_iconLabel;
    ZLiteLabel *m_text;
    QIcon m_icon;
    QSize m_iconSize;
};

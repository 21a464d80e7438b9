#pragma once

#include <QWidget>

class QLabel;

/// One line of the guest notice: a bullet or an icon, and a text.
class ZDrovGuestNoticeContent : public QWidget
{
    Q_OBJECT

public:
    explicit ZDrovGuestNoticeContent(QWidget *parent);

    void setText(const QString &text);
    void setTextColor(const QColor &color);
    void setIcon(const QString &iconName);

private:
    QLabel *m_textLabel = nullptr;
    QLabel *m_iconLabel = nullptr;
    QLabel *m_trailingLabel = nullptr;
};

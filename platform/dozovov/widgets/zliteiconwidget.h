#pragma once

#include <QIcon>
#include <QWidget>

// Shows one icon. Unlike a label with a pixmap, it follows the theme and the screen's scale.
class ZLiteIconWidget : public QWidget
{
    Q_OBJECT

public:
    explicit ZLiteIconWidget(QWidget *parent = nullptr);

    void setIcon(const QIcon &icon);
    QIcon icon() const { return m_icon; }
    void setIconSize(const QSize &size);
    QSize iconSize() const { return m_iconSize; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QIcon m_icon;
    QSize m_iconSize;
};

#pragma once

#include <QWidget>

class QLabel;

/// The close-forever row of the template shop's button menu: a tick column and a wrapped explanation.
class ZTempleteShopCloseTipsWidget : public QWidget
{
    Q_OBJECT

public:
    explicit ZTempleteShopCloseTipsWidget(QWidget *parent);

    /// Only the menus of the store's own tabs set the tick.
    void setChecked(bool checked);
    void setText(const QString &text);
    /// The explanation, which a menu may narrow.
    QLabel *textLabel() const;

signals:
    void hover();

protected:
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void setupUi();

    QLabel *m_textLabel = nullptr;
    QLabel *m_tickLabel = nullptr;
};

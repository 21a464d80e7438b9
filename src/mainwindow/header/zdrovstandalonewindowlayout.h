#pragma once

#include <QLayout>
#include <QPointer>

/// Places the icon, the title and the caption buttons of a standalone window's header bar. It holds no items.
class ZDrovStandAloneWindowLayout : public QLayout
{
    Q_OBJECT

public:
    static constexpr int IconSize = 16;

    ZDrovStandAloneWindowLayout(QWidget *header, QWidget *buttons, QWidget *icon, QWidget *title);

    void setGeometry(const QRect &rect) override;
    QSize sizeHint() const override;

    void addItem(QLayoutItem *) override {}
    QLayoutItem *itemAt(int) const override { return nullptr; }
    QLayoutItem *takeAt(int) override { return nullptr; }
    int count() const override { return 0; }

private:
    int buttonsWidth() const;

    const QPointer<QWidget> m_buttons;
    const QPointer<QWidget> m_icon;
    const QPointer<QWidget> m_title;
};

/*
 * Declares a layout whose height depends on its width, with the row breaking kept in one private
 * method for measuring and placing.
 */
#pragma once

#include <QLayout>
#include <QList>

/// Places its items side by side and wraps them into rows, like words of a text.
class ZDrovFlowLayout : public QLayout
{
public:
    ZDrovFlowLayout(int horizontalSpacing, int verticalSpacing);
    ~ZDrovFlowLayout() override;

    void addItem(QLayoutItem *item) override;
    QLayoutItem *itemAt(int index) const override;
    QLayoutItem *takeAt(int index) override;
    int count() const override;
    Qt::Orientations expandingDirections() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect &rect) override;
    QSize sizeHint() const override;

private:
    int doLayout(const QRect &rect, bool measureOnly) const;
    int spacingOf(int spacing, QLayoutItem *item, Qt::Orientation orientation) const;

    // Owned here: the destructor deletes whatever takeAt has not removed.
    QList<QLayoutItem *> m_items;
    // A negative value, here or in the vertical spacing, means that spacingOf looks one up for
    // each item.
    int m_horizontalSpacing;
    int m_verticalSpacing;
};

#pragma once

#include "dozovov/core/izaccessiblepress.h"

#include <QMargins>
#include <QWidget>

class QAction;
class QLabel;
class QWidgetAction;

/// The close-forever row of the store menus: a tick in the column where the other items have their icons, and a
/// wrapped explanation.
class ZStoreCloseTipsWidget : public QWidget, public IZAccessiblePress
{
    Q_OBJECT

public:
    /// Only the menus of the store's own tabs set the tick.
    void setChecked(bool checked);
    virtual void setText(const QString &text);
    /// The explanation, which a menu may narrow.
    QLabel *textLabel() const;
    /// Names \a item, the menu's item that shows this row, by the row's text: a screen reader hears the item by its
    /// action's text as the arrow keys reach it.
    void nameMenuItem(QAction *item) const;

    /// A menu sizes its widget items by their hint alone, so the hint has the height that the wrapped text needs at
    /// the width that the row may take.
    QSize sizeHint() const override;

    /// As a click on the row, which its menu takes: the menu closes and the row's item is triggered.
    bool canAccessiblePress() const override;
    void accessiblePress() override;

signals:
    void hover();

protected:
    /// What differs between the stores' rows.
    struct Look
    {
        /// The theme class of the text colours.
        QString colorClass;
        QMargins margins;
        QString labelSpyName;
        QString tickIcon;
    };

    ZStoreCloseTipsWidget(QWidget *parent, const Look &look);

    void enterEvent(QEvent *event) override;

    QLabel *m_textLabel = nullptr;
    QLabel *m_tickLabel = nullptr;

private:
    /// The item of the open menu that the row stands for.
    QWidgetAction *menuAction() const;

    QString m_tickIcon;
};

#pragma once

#include <QIcon>
#include <QPointer>
#include <QWidget>

class QLabel;
class QMenu;

/// One row of the list of open tabs: the tab's icon, its title and a close button.
class ZDrovTabFileListItemWidget : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString text READ title)
    Q_PROPERTY(QIcon icon READ icon)
    Q_PROPERTY(bool checked MEMBER m_current)

public:
    explicit ZDrovTabFileListItemWidget(QWidget *parent = nullptr);

    /// As it is shown: a long one has lost its middle.
    QString title() const;
    void setTitle(const QString &text);
    QIcon icon() const { return m_icon; }
    /// The tab's own, which tells a document's type; a row without one keeps no room for it.
    void setIcon(const QIcon &icon);
    /// With the action that carries it and that action's menu, the row leaves the menu when it is closed.
    void setAction(QAction *action);
    void setMenu(QMenu *menu);
    void setCurrent(bool current) { m_current = current; }

signals:
    void closeButtonClicked();

protected:
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void onCloseButtonClicked();
    /// The menu's active row, which the arrow keys move and Enter chooses.
    bool isActive() const;

    QLabel *const m_iconLabel;
    QLabel *const m_titleLabel;
    QIcon m_icon;
    QPointer<QAction> m_action;
    QPointer<QMenu> m_menu;
    bool m_hovered = false;
    bool m_current = false;
};

#pragma once

#include <QPointer>
#include <QWidget>

class QLabel;
class QMenu;

/// One row of the list of open tabs: a title and a close button.
class ZDrovTabFileListItemWidget : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString text READ title)
    Q_PROPERTY(bool checked MEMBER m_current)

public:
    explicit ZDrovTabFileListItemWidget(QWidget *parent = nullptr);

    /// As it is shown: a long one has lost its middle.
    QString title() const;
    void setTitle(const QString &text);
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

    QLabel *const m_titleLabel;
    QPointer<QAction> m_action;
    QPointer<QMenu> m_menu;
    bool m_hovered = false;
    bool m_current = false;
};

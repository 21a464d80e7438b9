#pragma once

#include "dozovov/widgets/zlitesplitmenuaction.h"

#include <QHash>
#include <QJsonObject>
#include <QPointer>

class QMenu;

/// The share item of a tab menu: a main button, and an arrow that leads to the ways of sharing.
class ZDrovTabShareAction : public ZLiteSplitMenuAction
{
    Q_OBJECT

public:
    /// Without \a withSubMenu the caller supplies the arrow and its menu.
    ZDrovTabShareAction(QWidget *menu, bool withSubMenu);

    bool hasSubMenu() const { return m_subMenu != nullptr; }
    QMenu *subMenu() const { return m_subMenu; }
    QAction *arrowAction() const { return m_arrowAction; }
    /// The item of a way of sharing, by its document service.
    void setServiceAction(int service, QAction *action) { m_actions.insert(service, action); }
    QAction *serviceAction(int service) const { return m_actions.value(service); }

    /// The document's file information, which names the file type in the send item.
    void setDocFileInfo(const QJsonObject &info);
    QJsonObject docFileInfo() const { return m_fileInfo; }
    /// A share statistic of the document.
    void sendCollectInfo(const QString &action, const QString &operation);

protected:
    /// The marked button shows the outside apps that a document can be shared to.
    void prepareActionBtn(QWidget *button, bool isMain) override;

private:
    QHash<int, QPointer<QAction>> m_actions;
    QMenu *m_subMenu = nullptr;
    QAction *m_arrowAction = nullptr;
    QWidget *m_parentMenu = nullptr;
    QJsonObject m_fileInfo;
    bool m_shareIconsEnabled = false;
};

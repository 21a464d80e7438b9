#pragma once

#include "zdrovtabwebappmenu.h"

#include <QHash>
#include <QPointer>
#include <QVariantMap>

class QJsonObject;
class QWidgetAction;
class ZAppMenuItemDisplayHandler;
class ZDrovTabBar;
class ZDrovTabCloseOtherWidget;
class ZDrovTabShareAction;

/// The context menu of a tab. It is made for one showing and filled by the tab's sub page, which picks from the
/// builders here; each builder adds its item only where that makes sense.
class ZDrovTabMenu : public ZDrovTabWebAppMenu
{
    Q_OBJECT

public:
    enum MenuSource { FromTab = 0, FromCrossTerminalPanel = 1 };
    enum DocService : int {
        NoDocService = -1,
        Save = 0,
        SaveAs = 1,
        Rename = 2,
        RefreshPage = 3,
        ShareFile = 4,
        ViewAndEdit = 5,
        SendFile = 6,
        CopyLink = 7,
        SendToMyDevice = 8,
        LocateLocation = 9,
        HistoryVersion = 10,
        ShowInformation = 11,
    };

    ZDrovTabMenu(QWidget *parent, ZDrovTab *tab);

    MenuSource menuSource() const { return m_menuSource; }
    void setMenuSource(MenuSource source) { m_menuSource = source; }
    /// The document whose suffix decides the app items.
    void setDocPath(const QString &path) { m_docPath = path; }

    /// Runs the menu, unless it is empty, and returns when it has closed.
    void showMenu(const QPoint &globalPos);
    void showMenu();

    void addTabFixRelatedAction();
    void addTabStandAloneWindowAction();
    void addTabWorkAreaAction();
    /// The sub-menu of the apps that can work on the document.
    void addTabCustomizedAction();
    QMenu *getAppCustomizedMenu() const { return m_appItemMenu; }
    void addTabCloseAction();
    void addTabCloseOtherAction();

    void addTabCreateFastLinkAction();
    QAction *addTabDocServiceAction(DocService service, const QString &source, const QString &text = QString(),
                                    const QIcon &icon = QIcon());
    void addTabDocServiceActionGroup(const QString &source);
    QAction *tabDocServiceAction(DocService service) const;
    void updateTabDocServiceAction(DocService service, const QJsonObject &data) const;
    void updateSeparators(DocService service);
    QString defaultDocServiceText(DocService service) const;

    /// Whether a pop-up menu of the document process of the current page shows. It does not wait for the process:
    /// only an answer that has come by the time the call returns, as a component of this process gives it, counts.
    bool hasPopupWidgetShow() const;

    /// Closes them in one chain. A page other than a document page that loses all its sub pages closes as a whole.
    static void closeSubPages(const QList<QPointer<ZDrovSubPage>> &subPages);
    static void closeSubPages(const QList<ZDrovSubPage *> &subPages);

signals:
    void closeRightTab();
    void closeAllTab();
    void closeOtherTab();
    void activateTabPage();
    void beforeHide();
    void docServiceActionTriggered(int service, const QVariantMap &params, ZDrovTab *tab);

protected:
    void doLoadDefaults() override;
    void keyPressEvent(QKeyEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private slots:
    void onCloseAction();
    void onCloseOtherAction();
    void onFixedAction();
    void onStandAloneWindowAction();
    void onCloseOtherWidgetHover();
    void onCloseRightTab();
    void onCloseAllTab();
    void onDocServiceActionTriggered();

private:
    enum class Batch { Others, Right, All };

    bool isTabVisible() const;
    bool isOpenPreview() const;
    QList<ZDrovTab *> closableTabs(Batch batch) const;
    bool hasOtherTab() const;
    bool hasRightTab() const;
    void closeBatch(Batch batch);
    /// A new item, or the share item's part for a way of sharing, which the share item then holds (\a isNew false).
    QAction *createAction(DocService service, bool &isNew);
    QIcon defaultDocServiceIcon(DocService service) const;
    static QString docServiceToString(DocService service);

    MenuSource m_menuSource = FromTab;
    QString m_docPath;
    QAction *m_standAloneWindowAction = nullptr;
    QAction *m_createFastLinkAction = nullptr;
    QWidgetAction *m_closeOtherWidgetAction = nullptr;
    ZDrovTabCloseOtherWidget *m_closeOtherWidget = nullptr;
    ZAppMenuItemDisplayHandler *m_appItemHandler = nullptr;
    ZDrovMenu *m_appItemMenu = nullptr;
    QHash<int, QPointer<QAction>> m_docServiceActions;
    /// The groups of document services that already have their separator.
    int m_separatorGroups = 0;
    bool m_newShareEnabled = false;
    ZDrovTabShareAction *m_shareAction = nullptr;
};

/// Gives the shortcut that \a info describes an icon file, kept by its "hashValue", and names it under "iconPath".
bool saveFastLinkIcon(QVariantMap &info, const QIcon &icon);
/// The statistic of the tab menu's shortcut item: "show" or "click".
void postShortcutEntranceEvent(const QString &action);

/// The tabs of the bar's flexible area, in order.
QList<ZDrovTab *> tabsOfTabBar(const ZDrovTabBar *bar);

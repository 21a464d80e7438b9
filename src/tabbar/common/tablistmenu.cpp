#include "tablistmenu.h"

#include "dozovov/theme/zliteui.h"
#include "style/metrics/zdrovstyle.h"
#include "tabs/buttons/zdrovtabliststyle.h"
#include "tabs/tab/zdrovtab.h"
#include "zdrovtabfilelistitemwidget.h"

#include <QWidgetAction>

TabListMenu::TabListMenu(QWidget *parent)
    : ZDrovMenu(parent, ThemedShadow)
{
    // A proxy takes its base style over, so that cannot be the application's own instance.
    auto *listStyle = new ZDrovTabListStyle(new ZDrovStyle);
    listStyle->setParent(this);
    setStyle(listStyle);
}

void TabListMenu::setTabs(const QList<ZDrovTab *> &tabs, const ZDrovTab *current)
{
    // A closed row has left the menu, but is still its child.
    qDeleteAll(findChildren<QWidgetAction *>());

    for (int index = 0; index < tabs.size(); ++index) {
        ZDrovTab *tab = tabs.at(index);
        if (!tab->isVisible())
            continue;
        auto *action = new QWidgetAction(this);
        action->setObjectName("fileListItemAction");
        action->setProperty(ZLiteUi::Prop_QtSpyName, QString("tabListMenu_item_%1").arg(index + 1));

        auto *row = new ZDrovTabFileListItemWidget(parentWidget());
        row->setTitle(tab->titleText());
        row->setAction(action);
        row->setMenu(this);
        row->setCurrent(tab == current);
        action->setDefaultWidget(row);

        connect(action, &QAction::triggered, tab, &ZDrovTab::activate);
        connect(row, &ZDrovTabFileListItemWidget::closeButtonClicked, tab, &ZDrovTab::tryClose);
        addAction(action);
    }
}

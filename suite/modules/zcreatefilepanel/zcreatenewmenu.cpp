/*
 * Fills a menu with one action for each entry of CreateDocumentKinds, asks for a blank document
 * with the source given at construction when one is chosen, and signals showing and hiding with
 * mainPart false, where the panel sends true.
 */
#include "zcreatenewmenu.h"

#include "zcreatedocumentkinds.h"

#include "dozovov/theme/zdrawhelper.h"

ZCreateNewMenu::ZCreateNewMenu(const QString &source, QWidget *mainWindow)
    : QMenu(mainWindow)
{
    setObjectName("ZCreateNewMenu");
    for (const ZCreateDocumentKind &kind : CreateDocumentKinds) {
        QAction *action = addAction(ZDrawHelper::loadFileIconBySuffix(kind.suffix), createDocumentLabel(kind));
        action->setObjectName(kind.objectName);
        const QString application = kind.application;
        connect(action, &QAction::triggered, this, [this, application, source] {
            hide();
            createDocumentOfKind(this, application, source);
        });
    }
}

void ZCreateNewMenu::showEvent(QShowEvent *event)
{
    QMenu::showEvent(event);
    emit sigPanelWidgetVisible(true, false, this);
}

void ZCreateNewMenu::hideEvent(QHideEvent *event)
{
    QMenu::hideEvent(event);
    emit sigPanelWidgetVisible(false, false, this);
}

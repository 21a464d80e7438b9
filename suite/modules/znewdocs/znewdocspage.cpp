#include "znewdocspage.h"

#include "pages/plugin/zdrovpluginwidgetfactoryitem.h"
#include "znewdocsapplist.h"
#include "zpagekit/zdocumentcards.h"

#include <QBoxLayout>

namespace {
ZDrovPluginWidgetFactoryItem<ZNewDocsPage> factoryItem(ZDrovPage::pageNewDocs);
}

ZNewDocsPage::ZNewDocsPage(QWidget *parent)
    : ZColumnPage(parent)
    , m_cards(new ZDocumentCards("newdocs", this))
{
    connect(m_cards, &ZDocumentCards::documentCreated, this, &QWidget::close);

    column()->addStretch(1);
    column()->addWidget(createLabel(tr("What would you like to create?"), "ZColumnPage-Title"), 0, Qt::AlignHCenter);
    column()->addSpacing(column()->spacing());
    column()->addWidget(m_cards);
    column()->addSpacing(column()->spacing());
    column()->addWidget(new ZNewDocsAppList(this));
    column()->addStretch(2);
    setFirstFocus(m_cards->card(pageTypeToAppName(pageArdo)));
}

void ZNewDocsPage::setTabType(int type)
{
    const QString appName = pageTypeToAppName(WidgetType(type));
    m_cards->selectCard(appName);
    // The tab's own kind is where the keys go, also once the page is shown again.
    if (QWidget *card = m_cards->card(appName))
        setFirstFocus(card);
}

void ZNewDocsPage::testNewDocument(int type)
{
    m_cards->createDocument(pageTypeToAppName(WidgetType(type)));
}

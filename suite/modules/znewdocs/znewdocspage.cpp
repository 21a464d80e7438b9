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
}

void ZNewDocsPage::setTabType(int type)
{
    m_cards->selectCard(pageTypeToAppName(WidgetType(type)));
}

void ZNewDocsPage::testNewDocument(int type)
{
    m_cards->createDocument(pageTypeToAppName(WidgetType(type)));
}

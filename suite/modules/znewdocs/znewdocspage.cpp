#include "znewdocspage.h"

#include "pages/plugin/zdrovpluginwidgetfactoryitem.h"
#include "zpagekit/zdocumentcards.h"

#include <QBoxLayout>

namespace {
ZDrovPluginWidgetFactoryItem<ZNewDocsPage> factoryItem(ZDrovPage::pageNewDocs);
}

ZNewDocsPage::ZNewDocsPage(QWidget *parent)
    : ZColumnPage(parent)
{
    auto *cards = new ZDocumentCards("newdocs", this);
    connect(cards, &ZDocumentCards::documentCreated, this, &QWidget::close);

    column()->addStretch(1);
    column()->addWidget(createLabel(tr("What would you like to create?"), "ZColumnPage-Title"), 0, Qt::AlignHCenter);
    column()->addSpacing(column()->spacing());
    column()->addWidget(cards);
    column()->addStretch(2);
}

#pragma once

#include "zpagekit/zcolumnpage.h"

class ZDocumentCards;

/// The page that "+" opens. It gives way to the document that the user chooses on it.
class ZNewDocsPage : public ZColumnPage
{
    Q_OBJECT

public:
    explicit ZNewDocsPage(QWidget *parent);

    WidgetType type() const override { return pageNewDocs; }
    QString getPageTitle() const override { return tr("New"); }

    /// The tab bar chooses the tab's icon by this; the page is not about any one kind of file.
    Q_INVOKABLE QVariantMap getPageTabFileType() const { return {{"fileType", "other"}}; }

    // For scripted runs; both take a WidgetType.
    Q_INVOKABLE void setTabType(int type);
    Q_INVOKABLE void testNewDocument(int type);

private:
    ZDocumentCards *const m_cards;
};

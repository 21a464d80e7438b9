/*
 * Moves a pane from one document to another in a fixed order: the old signal is cut, the pane is
 * pointed at the new document, the new signal is connected, and the query comes last, so that even
 * an immediate answer arrives. The pane and the document must not be null.
 */
#include "filepanedocument.h"

#include "docpages/subpage/zdrovardosubpage.h"
#include "zdrovtabfilepane.h"

void attachFilePaneDocument(ZDrovTabFilePane *pane, QPointer<ZDrovArdoSubPage> &shown, ZDrovArdoSubPage *document)
{
    if (shown && shown != document)
        QObject::disconnect(shown, &ZDrovArdoSubPage::docInfoUpdated, pane, &ZDrovTabFilePane::onQueryDocInfoUpdated);
    shown = document;
    pane->setSubPage(document);
    // Attaching the same document again adds no second connection, so one update does not reach
    // the pane twice.
    QObject::connect(document, &ZDrovArdoSubPage::docInfoUpdated, pane, &ZDrovTabFilePane::onQueryDocInfoUpdated,
                     Qt::UniqueConnection);
    document->queryDocInfo();
}

#pragma once

#include <QPointer>

class ZDrovArdoSubPage;
class ZDrovTabFilePane;

/// Points a file pane at a document and asks the document for its information, which comes back to that pane alone:
/// the document that \a shown held before no longer reaches it, so a late answer cannot change what it shows.
void attachFilePaneDocument(ZDrovTabFilePane *pane, QPointer<ZDrovArdoSubPage> &shown, ZDrovArdoSubPage *document);

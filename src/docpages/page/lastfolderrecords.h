#pragma once

#include <QString>

class ZDrovArdoSubPage;
class ZDrovSubPage;

// The file dialogs start in the folder that a document was opened from. These keep its records up to date.

/// Notes what an open came from: the start page, or the document \a relative.
void noteOpenOrigin(ZDrovArdoSubPage *subPage, bool fromStartPage, ZDrovSubPage *relative);
/// For a document that was asked for again while it is open.
void recordReopenedDocument(const ZDrovArdoSubPage *subPage);
/// For a document that the shell asked for, once it has its window.
void recordOpenedDocument(const ZDrovArdoSubPage *subPage);
/// For the window \a id that the process opened by itself while \a current was the current document.
void inheritLastFolder(const ZDrovArdoSubPage *current, qint64 id, const QString &path);

/// Whether the records follow \a subPage, which may be null.
bool keepsLastFolderRecords(const ZDrovArdoSubPage *subPage);

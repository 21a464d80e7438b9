#pragma once

#include "files/fileio.h"

class Document;
class QPrinter;

/// Fails for a document of which only a listing or a part is shown.
FileResult checkPrintable(const Document &document);
// These take the text as it stands and lay it out and paint it on a thread of their own, where the fonts allow it,
// while the event loop goes on; they return once the pages are out or have failed. What is typed meanwhile is not in
// them. The process's end waits for them too.
FileResult printDocument(Document &document, QPrinter &printer);
FileResult exportDocumentToPdf(Document &document, const QString &path);

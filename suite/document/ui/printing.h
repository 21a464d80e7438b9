#pragma once

#include "files/fileio.h"

class Document;
class QPrinter;

/// Fails for a document of which only a listing or a part is shown.
FileResult checkPrintable(const Document &document);
FileResult printDocument(Document &document, QPrinter &printer);
FileResult exportDocumentToPdf(Document &document, const QString &path);

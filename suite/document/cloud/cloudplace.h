#pragma once

#include <QString>

class Document;

// How a document tells where it is: a copy of a cloud file by its place in the cloud, as its user knows it, and never
// by the path of the copy on this computer.
namespace cloudplace {

/// Where the document is, as the status bar says it: "Ardo Cloud › Team › report.docx" for a cloud file, the path
/// for a file of this computer, empty for a document without a file.
QString location(const Document &document);
/// The folder that holds it: "Ardo Cloud › Team", or the folder of this computer.
QString folder(const Document &document);
/// Whether the document is a copy of a cloud file.
bool isCloudCopy(const Document &document);

} // namespace cloudplace

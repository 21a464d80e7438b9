#pragma once

// Whether the desktop opens documents with the suite.
namespace ZalFileAssoHelper {

enum DocumentKind { Writer = 1, Spreadsheet = 2, Presentation = 4, Pdf = 8, AllKinds = 15 };

// True when the suite is the default application of each of these kinds.
bool isFileAsso(int kinds);

} // namespace ZalFileAssoHelper

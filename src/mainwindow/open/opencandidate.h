#pragma once

#include <QList>

/// An application that could open a file.
enum class OpenCandidate { None = -1, Writer = 0, Spreadsheet, Presentation, Pdf, Ofd, FlowChart, MindMap };
using OpenCandidates = QList<OpenCandidate>;

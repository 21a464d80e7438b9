#pragma once

#include <QCoreApplication>
#include <QString>

#include <array>

/// The kinds of document that the panel and the menu offer, with the application that makes each.
struct ZCreateDocumentKind
{
    const char *application;
    const char *label;
    const char *objectName;
    /// The suffix whose file icon stands for the kind.
    const char *suffix;
};

inline constexpr std::array<ZCreateDocumentKind, 3> CreateDocumentKinds{{
    {"ardo", QT_TRANSLATE_NOOP("ZCreateFilePanel", "Document"), "ZCreateFilePanel-Document", "docx"},
    {"calq", QT_TRANSLATE_NOOP("ZCreateFilePanel", "Spreadsheet"), "ZCreateFilePanel-Spreadsheet", "xlsx"},
    {"slyd", QT_TRANSLATE_NOOP("ZCreateFilePanel", "Presentation"), "ZCreateFilePanel-Presentation", "pptx"},
}};

inline QString createDocumentLabel(const ZCreateDocumentKind &kind)
{
    return QCoreApplication::translate("ZCreateFilePanel", kind.label);
}

/// Asks the program to make a blank document of the application; false when it offers no client service.
bool createDocumentOfKind(QWidget *requester, const QString &application, const QString &source);

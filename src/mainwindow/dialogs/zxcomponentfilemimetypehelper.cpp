#include "zxcomponentfilemimetypehelper.h"

#include "zrt/i18n.h"

#include <QFileInfo>
#include <QLocale>
#include <QMimeDatabase>

QString ZxComponentFileMimeTypeHelper::fileTypeDescription(const QString &fileName)
{
    static const std::pair<QStringList, const char *> ownTypes[] = {
        {{"ardo", "ardot", "doc", "dot", "docx", "dotx", "docm", "dotm", "uof"}, QT_TR_NOOP("Writer Document")},
        {{"calq", "calqt", "xls", "xlt", "xlsx", "xlsm", "xltx", "xltm", "xlsb"}, QT_TR_NOOP("Spreadsheets Document")},
        {{"slyx", "slyt", "ppt", "pps", "pot", "pptx", "ppsx", "potx", "pptm", "ppsm", "potm"},
         QT_TR_NOOP("Presentation Document")},
        {{"pdf"}, QT_TR_NOOP("PDF Document")},
    };
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    for (const auto &[suffixes, description] : ownTypes) {
        if (suffixes.contains(suffix))
            return tr(description);
    }

    const QMimeType type = QMimeDatabase().mimeTypeForFile(fileName, QMimeDatabase::MatchExtension);
    if (type.isDefault())
        return tr("%1 file").arg(suffix.toUpper());
    // The database answers in the language of the default locale. The caller's default comes back afterwards, not
    // the system's: a default that someone else set must survive the call.
    const QLocale before;
    QLocale::setDefault(QLocale(zrt::i18n::uiLanguage()));
    const QString comment = type.comment();
    QLocale::setDefault(before);
    return comment;
}

/*
 * Sorts a file into an application by its suffix and turns JSON text into an object. Neither
 * function has an error channel: an empty result is the sign of failure, and only the JSON parser
 * logs why.
 */
#include "loadinghelpers.h"

#include "dozovov/core/zxloggerlite.h"

#include <QFileInfo>
#include <QJsonDocument>

QString appNameOfFile(const QString &path)
{
    static const std::pair<QString, QStringList> applications[] = {
        {"writer", QString("ardo ardot doc docx dot rtf txt htm html mht mhtml uof xml docm ardos").split(' ')},
        {"calq", QString("calq calqt xls xlsx xlsm xlsb xlam xltx xltm xlt xla xlw odc uxdc dbf prn csv calqs mdb "
                         "accdb dqy dbc udl dsn db")
                     .split(' ')},
        {"ppt", QString("slyx slyt pptx ppt pptm ppsx pps ppsm potx pot potm wpd slyxs").split(' ')},
        {"pdf", {"pdf"}},
    };
    // Only the part after the last dot counts, so "plan.v2.DOCX" gives "docx" and "writer". The
    // lower case is needed because the table is in lower case and contains() compares
    // case-sensitively.
    const QString suffix = QFileInfo(path).suffix().toLower();
    for (const auto &[name, suffixes] : applications) {
        if (suffixes.contains(suffix))
            return name;
    }
    return {};
}

QJsonObject parseJsonObject(const QString &text, const QString &context)
{
    QJsonParseError error{};
    // A failed parse gives a null document, and its object() is an empty one, as it is for a
    // top-level array. So there is no early return: the checks below only choose the log text.
    const QJsonObject object = QJsonDocument::fromJson(text.toUtf8(), &error).object();
    QString problem;
    // Tested first, since an empty text is a parse error too and would otherwise be logged without
    // its context. A valid "{}" ends in the last branch.
    if (text.isEmpty())
        problem = QStringLiteral("empty content for parsing: %1").arg(context);
    else if (error.error != QJsonParseError::NoError)
        problem = QStringLiteral("(errorCode:%1) %2").arg(error.error).arg(error.errorString());
    else if (object.isEmpty())
        problem = QStringLiteral("empty or invalid json content: %1").arg(context);
    if (!problem.isEmpty())
        ZxLoggerLite::writeInfo("zdrovane", problem);
    return object;
}

#include "plainautotext.h"

#include <QString>
#include <QTextDocument>

namespace dozovov {

QString plainAutoText(const QString &text)
{
    // Escaping a text that would be shown as plain text would put its entities on the screen. Rich text keeps the
    // text's own spaces and line breaks, as plain text does, and still wraps where a label or a tooltip wraps.
    if (!Qt::mightBeRichText(text))
        return text;
    return QStringLiteral("<p style=\"white-space:pre-wrap\">") + text.toHtmlEscaped() + QStringLiteral("</p>");
}

} // namespace dozovov

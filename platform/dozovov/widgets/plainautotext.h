#pragma once

class QString;

namespace dozovov {

/// What to give a widget that reads its text in the toolkit's automatic format (a tooltip, a message box, a label left
/// in Qt::AutoText) so that it shows \a text as it reads, character for character: \a text itself where the toolkit
/// takes it for plain text, else the same text escaped as rich text. For texts from outside, such as a user's or a
/// file's name, which would otherwise be drawn as markup when they look like it.
QString plainAutoText(const QString &text);

} // namespace dozovov

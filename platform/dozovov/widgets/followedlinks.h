#pragma once

class QLabel;
class QString;
class QTextBrowser;

namespace dozovov {

/// Opens a link that the user followed in the text of one of the suite's windows through the suite's opener, as
/// zrt::links::followedLink() allows; any other opens nothing, and the log says why. Whether it was handed over.
bool openFollowedLink(const QString &link);

/// A label whose text holds links that lead out of the suite. The toolkit would hand them to the desktop itself, any
/// scheme at all and past the suite's opener; the label's links go to openFollowedLink() instead. Called once for each
/// label, in the place of QLabel::setOpenExternalLinks(true).
void openLinksThroughSuite(QLabel *label);
/// The same for a text browser: a link within its own text (to a part of it, or to a local page that it shows in its
/// place) it follows itself, as the toolkit does; any other goes to openFollowedLink().
void openLinksThroughSuite(QTextBrowser *browser);

} // namespace dozovov

#pragma once

#include <QColor>
#include <QString>

class IZFakeGaussianBlurSupport;
class QBoxLayout;
class QLabel;
class QWidget;
class ZDrovArdoPage;
class ZDrovArdoSubPage;
class ZLiteClickableLabel;
class ZTabFocusChain;

/// What the crash, launch-failure and file-not-found pages share. Lengths are given at 100 %.
namespace failurepage {

/// The document page that shows the failure page in which \a panel lies; may be null.
ZDrovArdoPage *pageOf(const QWidget *panel);
ZDrovArdoSubPage *currentDocument(const ZDrovArdoPage *page);
/// The page's application name, or the shell's own without a page.
QString componentName(const ZDrovArdoPage *page);
/// A value of the configuration centre below "ardooffice/<application>/", true unless set; false for any page type
/// but those of the writer, spreadsheet, presentation and PDF applications.
bool applicationOption(int pageType, const QString &key);
/// Empty for any other page type than those four.
QString applicationName(int pageType);
bool isNewExceptionUiChosen();
bool is64BitSystem();

/// Lays the page out with the panel left of and above the middle.
void placeOffCentre(QWidget *page, QWidget *panel);
/// A column with a picture at its top.
QBoxLayout *pictureColumn(const char *icon, int side);
/// An underlined link in the colours of the panel's class.
ZLiteClickableLabel *createLink(QWidget *panel, const QString &text, const char *spyName);
QColor themeColor(const QWidget *panel, const QString &property, const QColor &defaultColor);
void styleLabel(QLabel *label, const QColor &color, int pixelSize, bool bold = true);
void paintBackground(QWidget *widget, const QString &themeClass, IZFakeGaussianBlurSupport *blur = nullptr);
/// Focuses the end of the chain at which a navigation key enters it.
void enterFocusChain(ZTabFocusChain *chain, int keyType);

} // namespace failurepage

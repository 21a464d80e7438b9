#pragma once

#include "zdrovexport.h"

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
ZDROV_EXPORT ZDrovArdoPage *pageOf(const QWidget *panel);
ZDROV_EXPORT ZDrovArdoSubPage *currentDocument(const ZDrovArdoPage *page);
/// The page's application name, or the shell's own without a page.
ZDROV_EXPORT QString componentName(const ZDrovArdoPage *page);
/// A value of the configuration centre below "ardooffice/<application>/", true unless set; false for any page type
/// but those of the writer, spreadsheet, presentation and PDF applications.
ZDROV_EXPORT bool applicationOption(int pageType, const QString &key);
/// Empty for any other page type than those four.
ZDROV_EXPORT QString applicationName(int pageType);
ZDROV_EXPORT bool isNewExceptionUiChosen();
ZDROV_EXPORT bool is64BitSystem();

/// Lays the page out with the panel left of and above the middle, and never nearer to a side than a margin.
ZDROV_EXPORT void placeOffCentre(QWidget *page, QWidget *panel);
/// A column with a picture at its top.
ZDROV_EXPORT QBoxLayout *pictureColumn(const char *icon, int side);
/// An underlined link in the colours of the panel's class.
ZDROV_EXPORT ZLiteClickableLabel *createLink(QWidget *panel, const QString &text, const char *spyName);
ZDROV_EXPORT QColor themeColor(const QWidget *panel, const QString &property, const QColor &defaultColor);
ZDROV_EXPORT void styleLabel(QLabel *label, const QColor &color, int pixelSize, bool bold = true);
ZDROV_EXPORT void paintBackground(QWidget *widget, const QString &themeClass,
                                  IZFakeGaussianBlurSupport *blur = nullptr);
/// Focuses the end of the chain at which a navigation key enters it.
ZDROV_EXPORT void enterFocusChain(ZTabFocusChain *chain, int keyType);

} // namespace failurepage

// The premium feature catalogue and the rows that show it.
#include "dozovov/theme/zlitestyle.h"
#include "zpremiumguidepage.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// Both state columns of the one row that shows quotas instead of marks.
constexpr int Storage = -1;

// One catalogue row. The two states pick the marks of the two columns; when registered holds
// Storage the row gets fixed quota labels and premium is not read.
struct Feature
{
    // The English source text is also the lookup key in the "QObject" context, so changing even a
    // trailing space cuts the row off from a translation entered under the old text.
    const char *text;
    int registered;
    int premium;
};

// Builds the table at the first call and keeps it for the process, so references into it stay
// valid. The outer index is the category that createFeatureListWidget() takes, and the order
// within a category is the order on screen.
const QVector<QVector<Feature>> &catalogue()
{
    static const QVector<QVector<Feature>> categories = {
        {
            {"Fully compatible with Microsoft Rizoze's document formats", 2, 2},
            {"Small, fast, and feature-rich PDF App. View, edit and annotate PDF files in a better way", 1, 2},
            {"PDF to Word, Picture to Text(OCR), Picture to PDF, Backup Center and more easy-to-use tools", 1, 2},
            {"Unique document creation and management home page, start all your work in one place", 2, 2},
            {"Store and sync files across all platforms and devices, including Windows, Mac, Android, iOS, Linux and "
             "Web",
             Storage, Storage},
            {"Share your doc as a copy or an editable link, scan QRCode to send files to mobile", 1, 2},
            {"Organize team content within the Team Space, local edit and online real-time collaboration", 1, 2},
            {"Unlimited multi-tab mode, Night theme, reading view, and eye protection mode", 2, 2},
            {"All premium features are also available for Mobile, Mac and Web Ardo Rizoze", 0, 2},
        },
        {
            {"Fast and stable for view PDF files, unlimited multi-tab mode, eye protection mode", 2, 2},
            {"Convert or batch convert PDF to Microsoft Word, Excel, Powerpoint or TXT", 0, 2},
            {"Edit text & image in PDF files. Rotate, flip and compress images in PDF files", 0, 2},
            {"Add text comments, comment view mode, and print with all comments", 2, 2},
            {"Highlight, underline and strikeout text in PDF file, highlight area ", 1, 2},
            {"Insert text to fill and create signatures to sign PDFs", 1, 2},
            {"Freehand-writing and drawing with graffiti tools", 0, 2},
            {"Insert line, arrow and more shapes, insert custom watermark", 0, 2},
            {"Organize page order, delete, insert, replace, clip or rotate pages", 0, 2},
            {"Combine multiple PDF documents into a new PDF", 1, 2},
            {"Split selected PDF pages as a new separate document", 1, 2},
            {"Print and print with the watermark or all comments", 1, 2},
            {"Create a PDF from files, pictures or scanner", 2, 2},
            {"Export PDF to Picture or long picture", 1, 2},
            {"Share PDF file as a link for comments to mail or WhatsApp", 2, 2},
            {"Compress and reduce the size of PDF documents", 0, 2},
            {"SlideShow mode enables to present your PDF file as PowerPoint", 2, 2},
        },
        {
            {"Fully compatible with Microsoft Word", 2, 2},
            {"Export document to PDF", 1, 2},
            {"Export document to Picture or long picture", 1, 2},
            {"Split or Merge Documents", 0, 2},
            {"Insert Screengrab or convert pictures to text(OCR)", 1, 2},
            {"Share as an editable link for collaborate", 2, 2},
            {"Reading view  and eye protection mode", 2, 2},
        },
        {
            {"Fully compatible with Microsoft Excel", 2, 2},
            {"Export spreadsheets to PDF", 1, 2},
            {"Export spreadsheets to Picture ", 1, 2},
            {"Insert online Chart theme", 1, 2},
            {"Insert Screengrab or convert pictures to text(OCR)", 1, 2},
            {"Manage Duplicates", 1, 2},
            {"Merge Split Tables", 1, 2},
            {"Reading layout, eye protection mode", 2, 2},
            {"View side by side makes comparing easier", 2, 2},
            {"Text to Spreadsheets columns", 2, 2},
        },
        {
            {"Fully compatible with Microsoft PowerPoint", 2, 2},
            {"Export Presentation to PDF", 1, 2},
            {"Export Presentation to video(.ts)", 2, 2},
            {"Insert Screengrab or convert pictures to text(OCR)", 1, 2},
            {"Convert Presentation to Word document", 2, 2},
            {"Share as a link for comments", 2, 2},
        },
    };
    return categories;
}

// Process-wide, as the page quotes the count of all the rows that its lists hold.
int g_featureCount = 0;
// Runs on from row to row and across lists; an even value gives a shaded row. createFeatureItem()
// sets it back to 0 for the first row of a list, so that each list starts shaded.
int g_rowParity = 0;

constexpr QSize RowSize(792, 40);
constexpr int StorageRowHeight = 50;
constexpr int RowLeftMargin = 16;
constexpr QSize TextSize(550, 25);
constexpr QSize MarkSize(16, 16);
constexpr QSize RegisteredQuotaSize(25, 16);
constexpr QSize PremiumQuotaSize(30, 16);
constexpr int TextPixels = 12;
// The free width is shared 2 to 1 behind the two state columns. Unscaled, a marked row leaves 792
// - 16 - 550 - 2 * 16 = 194: about 129 between the marks and 65 behind the second, which puts the
// premium mark at x = 711.
constexpr int RegisteredStretch = 2;
constexpr int PremiumStretch = 1;

// The leading dot limits the rule to plain QWidget objects, so the labels in the row, which are of
// a subclass, do not take the row's background.
constexpr char ShadedRow[] = ".QWidget{background:rgba(0,0,0,2%);border-radius:0px;}";
constexpr char WhiteRow[] = ".QWidget{background:rgba(255,255,255,100%);border-radius:0px;}";
constexpr char TextStyle[] = "color:rgba(51,51,51,100%);background:transparent;font-size:%1px;";
constexpr char StorageTextStyle[] = "color:rgba(51,51,51,100%);background : transparent;font-size:%1px;";
// %1 takes the state, so 2 gives vippage_featurestate2.svg, and a new state value needs a picture
// with that number.
constexpr char MarkStyle[] =
    "background:transparent; border-image : url(\":icons_svg/16x16/vippage_featurestate%1.svg\");";
constexpr char QuotaStyle[] = "background : transparent;";

// Cuts the fraction off instead of rounding: 37.5 becomes 37.
int scaled(double length)
{
    return int(ZLiteStyle::dpiScaled(length));
}

QSize scaled(QSize size)
{
    return {scaled(size.width()), scaled(size.height())};
}

// Makes the empty row that both kinds of feature item fill. Each call moves the parity on, so call
// it once per row and after any reset of g_rowParity.
QWidget *newRow(QWidget *page, int height)
{
    auto *row = new QWidget(page);
    row->setStyleSheet(g_rowParity % 2 == 0 ? ShadedRow : WhiteRow);
    ++g_rowParity;
    row->setFixedSize(scaled(RowSize.width()), scaled(height));
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(scaled(RowLeftMargin), 0, 0, 0);
    layout->setSpacing(0);
    return row;
}

QLabel *mark(QWidget *row, int state)
{
    auto *label = new QLabel(row);
    label->setFixedSize(scaled(MarkSize));
    label->setStyleSheet(QString::fromLatin1(MarkStyle).arg(state));
    return label;
}

} // namespace

// Counts the rows created since the last reset, not the rows of the catalogue: building all five
// lists once gives 9 + 17 + 7 + 10 + 6 = 49, and building them again without resetFeatureCount()
// gives 98.
int ZPremiumGuidePage::featureCount()
{
    return g_featureCount;
}

void ZPremiumGuidePage::resetFeatureCount()
{
    g_featureCount = 0;
}

// Returns a widget in any case: a category outside the catalogue gives an empty list and leaves
// count and shading alone. The rows are created with the page as parent, and addWidget() hands
// them over to the list.
QWidget *ZPremiumGuidePage::createFeatureListWidget(int category)
{
    auto *list = new QWidget(this);
    list->setStyleSheet("border-radius:0px");
    auto *layout = new QVBoxLayout(list);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    if (category < 0 || category >= catalogue().size())
        return list;
    // The flag reaches createFeatureItem() alone, so the storage row takes its shade from the rows
    // before it and must not come first. It is the fifth of its list: parity 4, shaded.
    bool first = true;
    for (const Feature &feature : catalogue()[category]) {
        // Translated when the list is built, so a translator must be installed by then; without a
        // translation the English text comes back.
        const QString text = QCoreApplication::translate("QObject", feature.text);
        layout->addWidget(feature.registered == Storage
                              ? createStorageFeatureItem(text)
                              : createFeatureItem(text, feature.registered, feature.premium, first));
        first = false;
    }
    return list;
}

QWidget *ZPremiumGuidePage::createFeatureItem(const QString &text, int registeredState, int premiumState, bool firstRow)
{
    ++g_featureCount;
    // The reset must come before newRow(), which reads the parity.
    if (firstRow)
        g_rowParity = 0;
    QWidget *row = newRow(this, RowSize.height());
    auto *label = new QLabel(text, row);
    label->setFixedSize(scaled(TextSize));
    label->setWordWrap(true);
    label->setStyleSheet(QString::fromLatin1(TextStyle).arg(scaled(TextPixels)));
    // The cast relies on newRow(), which gives the row a QHBoxLayout.
    auto *layout = static_cast<QHBoxLayout *>(row->layout());
    layout->addWidget(label, 0, Qt::AlignLeft);
    layout->addWidget(mark(row, registeredState));
    layout->addStretch(RegisteredStretch);
    layout->addWidget(mark(row, premiumState));
    layout->addStretch(PremiumStretch);
    return row;
}

// Counts itself and takes its shade from newRow() like a marked row, but is 50 high instead of 40,
// and its text has just the width fixed, so that wrapped lines find room.
QWidget *ZPremiumGuidePage::createStorageFeatureItem(const QString &text)
{
    ++g_featureCount;
    QWidget *row = newRow(this, StorageRowHeight);
    auto *label = new QLabel(text, row);
    label->setFixedWidth(scaled(TextSize.width()));
    label->setWordWrap(true);
    label->setStyleSheet(QString::fromLatin1(StorageTextStyle).arg(scaled(TextPixels)));
    auto *registered = new QLabel("1GB", row);
    registered->setFixedSize(scaled(RegisteredQuotaSize));
    registered->setStyleSheet(QuotaStyle);
    auto *premium = new QLabel("20GB", row);
    premium->setFixedSize(scaled(PremiumQuotaSize));
    premium->setStyleSheet(QuotaStyle);
    auto *layout = static_cast<QHBoxLayout *>(row->layout());
    layout->addWidget(label, 0, Qt::AlignLeft);
    layout->addWidget(registered);
    // The quota labels are wider than the marks, so 171 stay free and split into 114 and 57. The
    // premium label then starts at 705, and its middle, 720, lies in line with that of the marks,
    // 719.
    layout->addStretch(RegisteredStretch);
    layout->addWidget(premium);
    layout->addStretch(PremiumStretch);
    return row;
}

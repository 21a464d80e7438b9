/*
 * Shows a card with a file's name and details and, below it, a tip that its format cannot be
 * opened. The constructor creates the labels empty; setFileInfo settles which format to name,
 * fills them and fits the dialog to the text. OK and the close button both end in done, which
 * posts the outcome before the base class closes the dialog.
 */
#include "zxunsupportedformatdlg.h"

#include "dialogparts.h"
#include "dozovov/core/fileutils.h"
#include "dozovov/widgets/zliteclosebutton.h"
#include "formatdialogevents.h"
#include "zdesign/zdesignstyle.h"
#include "zxcomponentfilemimetypehelper.h"

#include <QDateTime>
#include <QFileInfo>
#include <QPainter>

using namespace dialogparts;
using zd::ZDesignStyle;

namespace {

// Paints the rounded background behind the icon and the two lines. The colour is looked up at each
// paint, not stored.
class Card : public QWidget
{
protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        ZDrawHelper::drawBackGroundPlus(&painter, rect(), designColor("zd-color-state-hover"), {},
                                        ZDesignStyle::scaled(6));
    }
};

// One line of the card, cut at its end if too long. Its width is what the card leaves: 348 less
// side margins of 24, the icon's 32 and the gap of 12 make 280.
zd::ZDLabel *cardLine(const char *objectName, const char *colorToken)
{
    zd::ZDLabel *line = label({}, colorToken);
    line->setObjectName(objectName);
    line->setFixedWidth(ZDesignStyle::scaled(280));
    line->setElideMode(Qt::ElideRight);
    return line;
}

} // namespace

ZxUnsupportedFormatDlg::ZxUnsupportedFormatDlg(QWidget *parent)
    : ZDrovBaseDialog(parent)
{
    layOutDialog(this, 380, {initTitleBar(), initContent(), initButtons()});
}

QWidget *ZxUnsupportedFormatDlg::initTitleBar()
{
    setWindowTitle(tr("Unsupported document type"));
    zd::ZDButton *close = iconButton("nomalCloseBtn", 24);
    close->setObjectName("UnsupportedFormatDlg_Close");
    close->setToolTip(tr("Close"));
    ZLiteCloseButton::serveAsTitleClose(close);
    connect(close, &QAbstractButton::clicked, this, &QDialog::reject);
    return titleBar(this, close);
}

QWidget *ZxUnsupportedFormatDlg::initFileCard()
{
    zd::ZDLabel *icon = label();
    showIcon(icon, ZDrawHelper::loadIcon("format_fill_other", this), 32);
    m_fileName = cardLine("UnsupportedFormatDlg_FileName", PrimaryText);
    m_fileDetail = cardLine("UnsupportedFormatDlg_FileDetail", SecondaryText);
    auto *lines = new QWidget;
    auto *column = boxLayout(lines, QBoxLayout::TopToBottom, {}, 0, 36);
    column->addWidget(m_fileName);
    column->addWidget(m_fileDetail);

    auto *card = new Card;
    // The height of 56 is the 36 of the two lines plus margins of 10 above and below.
    auto *layout = boxLayout(card, QBoxLayout::LeftToRight, {12, 10, 12, 10}, 12, 56);
    layout->addWidget(icon);
    layout->addWidget(lines);
    return card;
}

QWidget *ZxUnsupportedFormatDlg::initContent()
{
    // The dialog's 380 less side margins of 16 each.
    m_tip = paragraph(348);
    m_tip->setObjectName("UnsupportedFormatDlg_FormatTips");
    auto *content = new QWidget(this);
    auto *layout = boxLayout(content, QBoxLayout::TopToBottom, {16, 0, 16, 0}, 12);
    layout->addWidget(initFileCard());
    layout->addWidget(m_tip);
    return content;
}

QWidget *ZxUnsupportedFormatDlg::initButtons()
{
    zd::ZDButton *ok = textButton(tr("OK"), zd::ZDButton::Primary);
    ok->setObjectName("UnsupportedFormatDlg_OK");
    connect(ok, &QAbstractButton::clicked, this, &QDialog::accept);

    auto *row = new QWidget(this);
    auto *layout = boxLayout(row, QBoxLayout::LeftToRight, {0, 0, 16, 0}, 0, 60);
    layout->addStretch();
    layout->addWidget(ok);
    return row;
}

void ZxUnsupportedFormatDlg::setFileInfo(const QString &filePath, const QString &realFormat, bool extensionModified)
{
    m_filePath = filePath;
    // The fallback takes what follows the last dot, so "a.tar.gz" gives "gz". The tip and the
    // click event use this value, while the show event below gets the format as it was passed in.
    m_realFormat = realFormat.isEmpty() ? QFileInfo(filePath).suffix() : realFormat;
    updateFileDetail(extensionModified);
    postFormatDlgShowEvent("doc_unsupportformatpop_show", filePath, realFormat);
}

// Fills the labels from the file on disk. An existing file shows a line such as "2024-03-05
// 14:07:09" followed by its size; for a missing one the date and size are left out.
void ZxUnsupportedFormatDlg::updateFileDetail(bool extensionModified)
{
    const QFileInfo file(m_filePath);
    const QDateTime modified = file.lastModified();
    m_fileName->setText(file.fileName());
    m_fileDetail->setText(file.exists() ? tr("%1  %2  %3")
                                              .arg(modified.toString("yyyy-MM-dd"), modified.toString("hh:mm:ss"),
                                                   dozovov::convertSpaceSizeToString(file.size()))
                                        : tr("File does not exist"));

    const QString tip = extensionModified ? tr("The file format and extension are inconsistent. The source file format "
                                               "is %1(.%2), and Ardo cannot open this type of file.")
                                          : tr("The file format is %1(.%2), Ardo cannot open this file.");
    // The description goes by the suffix of a file name, so a name is made up around the format.
    // Both values go into one arg() call, which does not search the inserted text for further
    // place markers.
    m_tip->setText(tip.arg(ZxComponentFileMimeTypeHelper::fileTypeDescription("test." + m_realFormat), m_realFormat));
    // The tip's height depends on its text, so it is fitted after setText, and the dialog is
    // resized after that.
    fitHeight(m_tip);
    adjustSize();
}

void ZxUnsupportedFormatDlg::done(int result)
{
    // Accepting is reported as "ok" and any other result as "close".
    postFormatDlgClickEvent("doc_unsupportformatpop_click", m_filePath, m_realFormat, {},
                            result == Accepted ? "ok" : "close");
    ZDrovBaseDialog::done(result);
}

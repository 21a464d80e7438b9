/*
 * Lets the user pick a component for a file, from a list of recommended ones and an expander row
 * that unfolds others. The constructor builds the empty widgets; setFileInfo then filters the
 * types, fills the list, words the tip and sizes the list. Selecting a row enables Open, and both
 * Open and a double click pass through acceptItem, which stores the choice before accepting.
 * Accepting and rejecting meet in done, which posts the outcome, so the members it reads have to
 * be set before that.
 */
#include "zxreopenconfirmdlg.h"

#include "dialogparts.h"
#include "dozovov/core/spokenname.h"
#include "dozovov/theme/zliteui.h"
#include "dozovov/widgets/zliteclosebutton.h"
#include "formatdialogevents.h"
#include "zdesign/zdesignstyle.h"
#include "zrt/zcmc.h"
#include "zxcomponentfilemimetypehelper.h"
#include "zxcomponentlistwidget.h"

#include <QFileInfo>

using namespace dialogparts;
using zd::ZDesignStyle;

namespace {

// The dialog's width of 400 less the content's side margins of 16 each.
constexpr int ContentWidth = 368;
// The list view puts this on each side of a row, so two neighbouring rows lie 4 apart.
constexpr int RowSpacing = 2;

// What the dialog needs to know of one component. The table below is indexed by the enum's value,
// so its entries must keep the order of ComponentType, from Writer at 0 to Unzip at 6.
struct ComponentInfo
{
    // Source text, translated by tr() when the row is made. The context in the table must stay the
    // class name, or tr() will not find the translation. %1 takes the brand.
    const char *name;
    const char *icon;
    // Sent as the chosen option when the dialog ends.
    const char *statisticsCode;
};

/// By ComponentType.
constexpr ComponentInfo ComponentInfos[] = {
    {QT_TRANSLATE_NOOP("ZxReopenConfirmDlg", "%1 Writer"), "format_fill_ardo", "ardo"},
    {QT_TRANSLATE_NOOP("ZxReopenConfirmDlg", "%1 Spreadsheets"), "format_fill_calq", "calq"},
    {QT_TRANSLATE_NOOP("ZxReopenConfirmDlg", "%1 Presentation"), "format_fill_slyd", "slyd"},
    {QT_TRANSLATE_NOOP("ZxReopenConfirmDlg", "%1 PDF"), "format_fill_pdf", "pdf"},
    {QT_TRANSLATE_NOOP("ZxReopenConfirmDlg", "%1 OFD"), "format_fill_ofd_nonfinance", "ofd"},
    {QT_TRANSLATE_NOOP("ZxReopenConfirmDlg", "%1 Images"), "format_fill_svg", "picture"},
    {QT_TRANSLATE_NOOP("ZxReopenConfirmDlg", "%1 Unzip"), "format_fill_zip", "unzip"},
};

// Guards the indexing of the table: 0 to 6 pass, while NoComponent (-1) and MoreRow (-2) do not.
bool isComponent(int type)
{
    return type >= 0 && type < int(std::size(ComponentInfos));
}

// Maps a row back to its type. A null item gives NoComponent, and the check of the item type is
// what makes the static_cast valid. The expander row gives MoreRow.
ZxReopenConfirmDlg::ComponentType componentOf(const QListWidgetItem *item)
{
    if (!item || item->type() != ZxComponentListItem::ItemType)
        return ZxReopenConfirmDlg::NoComponent;
    return ZxReopenConfirmDlg::ComponentType(static_cast<const ZxComponentListItem *>(item)->componentType);
}

} // namespace

ZxReopenConfirmDlg::ZxReopenConfirmDlg(QWidget *parent)
    : ZDrovBaseDialog(parent)
{
    // A braced list is evaluated from left to right, and initContent relies on it: it names the
    // list by the window title that initTitleBar has set.
    layOutDialog(this, 400, {initTitleBar(), initContent(), initButtons()});
}

QWidget *ZxReopenConfirmDlg::initTitleBar()
{
    setWindowTitle(tr("Please select the way to open the file"));
    zd::ZDButton *close = iconButton("nomalCloseBtn", 20);
    close->setObjectName("ReopenConfirmDlg_Close");
    close->setToolTip(tr("Close"));
    ZLiteCloseButton::serveAsTitleClose(close);
    connect(close, &QAbstractButton::clicked, this, &QDialog::reject);

    auto *bar = new QWidget(this);
    auto *layout = boxLayout(bar, QBoxLayout::LeftToRight, {8, 5, 5, 5}, 0, 30);
    layout->addWidget(titleLabel(windowTitle(), 20));
    layout->addStretch();
    layout->addWidget(close);
    return bar;
}

QWidget *ZxReopenConfirmDlg::initContent()
{
    m_tip = paragraph(ContentWidth);
    m_tip->setObjectName("ReopenConfirmDlg_TipsLabel");

    m_list = new ZxComponentListWidget;
    m_list->setObjectName("ReopenConfirmDlg_ComponentListWidget");
    m_list->setProperty(ZLiteUi::Prop_QtSpyName, m_list->objectName());
    m_list->setProperty("qtspyItemFlag", false);
    m_list->setFixedWidth(ZDesignStyle::scaled(ContentWidth));
    // The design's margin of 6, and the outline.
    m_list->setViewportMargins(QMargins() + ZDesignStyle::scaled(6) + ZDesignStyle::scaled(1));
    m_list->setSpacing(ZDesignStyle::scaled(RowSpacing));
    // adjustListHeight makes the list as tall as its rows, so there is nothing to scroll.
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setAutoScroll(false);
    m_list->setResizeMode(QListView::Adjust);
    // The arrow keys choose among the ways, and Enter opens the chosen one; a screen reader names the list by the
    // question.
    m_list->setFocusPolicy(Qt::TabFocus);
    dozovov::setSpokenName(m_list, windowTitle());
    connect(m_list, &QListWidget::itemDoubleClicked, this, &ZxReopenConfirmDlg::acceptItem);
    // The slot uses m_openButton, which is made later, in initButtons. That works because rows
    // first come with setFileInfo, after the constructor.
    connect(m_list, &QListWidget::itemSelectionChanged, this, &ZxReopenConfirmDlg::onItemSelectionChanged);

    auto *content = new QWidget(this);
    auto *layout = boxLayout(content, QBoxLayout::TopToBottom, {16, 8, 16, 0}, 8);
    layout->addWidget(m_tip);
    layout->addWidget(m_list);
    return content;
}

QWidget *ZxReopenConfirmDlg::initButtons()
{
    zd::ZDButton *cancel = textButton(tr("Cancel"), zd::ZDButton::Secondary);
    cancel->setObjectName("ReopenConfirmDlg_Cancel");
    // An auto-default button in a dialog becomes the default one when it gets the focus; Cancel is
    // kept from taking Enter over that way.
    cancel->setAutoDefault(false);
    cancel->setFocusPolicy(Qt::TabFocus);
    connect(cancel, &QAbstractButton::clicked, this, &ZxReopenConfirmDlg::onCancel);

    m_openButton = textButton(tr("Open"), zd::ZDButton::Primary);
    m_openButton->setObjectName("ReopenConfirmDlg_OpenBtn");
    m_openButton->setEnabled(false);
    connect(m_openButton, &QAbstractButton::clicked, this, &ZxReopenConfirmDlg::onOpen);

    auto *row = new QWidget(this);
    auto *layout = boxLayout(row, QBoxLayout::LeftToRight, {0, 0, 16, 0}, 8, 60);
    layout->addStretch();
    layout->addWidget(cancel);
    layout->addWidget(m_openButton);
    return row;
}

void ZxReopenConfirmDlg::setFileInfo(const QString &filePath, const QString &realFormat,
                                     const QList<ComponentType> &recommended, const QList<ComponentType> &others)
{
    // The lists are kept as copies because updateComponentList strips types from them, and the
    // expander needs them again later. Rows are appended without clearing the list, so a second
    // call would repeat them.
    m_filePath = filePath;
    m_realFormat = realFormat;
    m_recommendedTypes = recommended;
    m_otherTypes = others;
    updateComponentList();
    postFormatDlgShowEvent("doc_dispatchpop_show", filePath, realFormat);
}

void ZxReopenConfirmDlg::updateComponentList()
{
    // Unsupported types go first, since the branches below depend on which lists are empty. With
    // Pdf as the sole recommendation and no PDF support, the recommendations become empty and the
    // others are shown unfolded.
    for (QList<ComponentType> *types : {&m_recommendedTypes, &m_otherTypes, &m_allowedOtherTypes}) {
        if (!zrt::zcmc::support("PDFComponent"))
            types->removeAll(Pdf);
        if (!zrt::zcmc::support("OfdComponent"))
            types->removeAll(Ofd);
    }

    for (const ComponentType type : qAsConst(m_recommendedTypes))
        addComponentItem(type);
    if (m_recommendedTypes.isEmpty()) {
        // With nothing to recommend there is nothing to fold the others away behind.
        for (const ComponentType type : qAsConst(m_allowedOtherTypes)) {
            // No others given means the whole allowed list is offered. Otherwise it limits and
            // orders them: Presentation and Writer appear as Writer, Presentation, and Images gets
            // no row.
            if (m_otherTypes.isEmpty() || m_otherTypes.contains(type))
                addComponentItem(type);
        }
    } else if (!m_otherTypes.isEmpty()) {
        addMoreRow();
    }

    // Counts the types of the list in use, not the rows: Writer recommended with others folded
    // away is still a single choice, though the list has two rows. Selecting row 0 also enables
    // Open through onItemSelectionChanged.
    const bool single = (m_recommendedTypes.isEmpty() ? m_otherTypes : m_recommendedTypes).size() == 1;
    if (single)
        m_list->setCurrentRow(0);
    updateTip(single);
    adjustListHeight();
}

// Picks one of three texts. For "report.docx" with the real format "pdf" it tells of the changed
// extension; "report.PDF" matches, as case is ignored. With a match or no known format, a single
// choice gets the question about damage, and several get the bare file name.
void ZxReopenConfirmDlg::updateTip(bool singleRecommendation)
{
    if (!m_realFormat.isEmpty() && !m_filePath.endsWith(m_realFormat, Qt::CaseInsensitive)) {
        m_tip->setText(
            tr("The file extension has been changed, and the file may be corrupted. The original file "
               "format is %1(.%2). We recommend opening it using the following methods:")
                .arg(ZxComponentFileMimeTypeHelper::fileTypeDescription("test." + m_realFormat), m_realFormat));
    } else if (singleRecommendation) {
        m_tip->setText(tr("The file may be damaged. Would you like to choose the following method to open it:"));
    } else {
        // A file name stays on one line and is cut at its end if too long.
        m_tip->setWordWrap(false);
        m_tip->setElideMode(Qt::ElideRight);
        m_tip->setText(QFileInfo(m_filePath).fileName());
    }
    fitHeight(m_tip);
}

void ZxReopenConfirmDlg::addComponentItem(ComponentType type)
{
    if (!isComponent(type))
        return;
    const ComponentInfo &info = ComponentInfos[type];
    // The item adds itself to the list in its constructor, so no call to add it follows. The list
    // owns it from then on.
    auto *item = new ZxComponentListItem(m_list, type);
    item->setStatusTip(tr(info.name).arg(zrt::zcmc::value("BrandARDO", "value")));
    item->itemWidget->textLabel->setText(item->statusTip());
    // The row shows its text in a widget of its own: a screen reader names the row by it.
    item->setData(Qt::AccessibleTextRole, item->statusTip());
    showIcon(item->itemWidget->iconLabel, ZDrawHelper::loadIcon(info.icon, this), 24);
}

void ZxReopenConfirmDlg::addMoreRow()
{
    // The row carries MoreRow as its type, by which onMoreComponentClicked finds where the
    // unfolded rows begin. Without the selectable flag it cannot become the choice that Open would
    // accept.
    auto *item = new ZxComponentListItem(m_list, MoreRow);
    item->setFlags(item->flags() & ~(Qt::ItemIsSelectable | Qt::ItemIsEnabled));
    item->itemWidget->makeExpander();
    item->setData(Qt::AccessibleTextRole, item->itemWidget->textLabel->text());
    connect(item->itemWidget, &ZxComponentListItemWidget::sigMoreComponentClicked, this,
            &ZxReopenConfirmDlg::onMoreComponentClicked);
    // The row is made after the buttons: Tab comes to its arrow straight after the list.
    QWidget::setTabOrder(m_list, item->itemWidget->arrowButton);
}

void ZxReopenConfirmDlg::adjustListHeight()
{
    const int rows = m_list->count();
    if (rows == 0) {
        // This fixes the height of the dialog itself, not of the list.
        setFixedHeight(ZDesignStyle::scaled(244));
        return;
    }
    // On each side lie the viewport margin of 6, the outer row's own spacing of 2 and the outline
    // of 1. At a scale of 1, three rows of 40 take 120 + 18 + 8 = 146.
    const int frame = 2 * (ZDesignStyle::scaled(8) + ZDesignStyle::scaled(1));
    const int gaps = 2 * ZDesignStyle::scaled(RowSpacing) * (rows - 1);
    m_list->setFixedHeight(rows * m_list->sizeHintForRow(0) + frame + gaps);
}

void ZxReopenConfirmDlg::onMoreComponentClicked(bool expand)
{
    // Taken before rows go, since removing rows can move the current one. A current row that is
    // not selected counts as none.
    const int selectedRow = m_list->selectedItems().isEmpty() ? -1 : m_list->currentRow();
    // Drops the unfolded rows from the end up to the expander. With Writer recommended and
    // Presentation and Pdf unfolded, Pdf goes first, then Presentation, and the loop stops at
    // MoreRow. Expanding runs it too, so no row is added twice.
    while (m_list->count() > 0) {
        const int last = m_list->count() - 1;
        const ComponentType type = componentOf(m_list->item(last));
        if (type == MoreRow || m_recommendedTypes.contains(type))
            break;
        // takeItem hands the item over to the caller, who has to delete it.
        delete m_list->takeItem(last);
    }
    for (const ComponentType type : qAsConst(m_allowedOtherTypes)) {
        if (expand && m_otherTypes.contains(type) && !m_recommendedTypes.contains(type))
            addComponentItem(type);
    }
    adjustListHeight();
    // If the chosen row was folded away, its number is now past the end and the selection is
    // cleared, which disables Open. A recommended row keeps its number and stays chosen.
    if (selectedRow >= 0 && selectedRow < m_list->count())
        m_list->setCurrentRow(selectedRow);
    else
        m_list->clearSelection();
}

void ZxReopenConfirmDlg::onItemSelectionChanged()
{
    // Enabling comes before the focus, because a disabled button does not accept it.
    m_openButton->setEnabled(!m_list->selectedItems().isEmpty());
    m_openButton->setFocus();
}

void ZxReopenConfirmDlg::onOpen()
{
    m_buttonName = "open";
    // value(0) gives null when nothing is selected, and acceptItem ignores that.
    acceptItem(m_list->selectedItems().value(0));
}

void ZxReopenConfirmDlg::onCancel()
{
    m_buttonName = "cancel";
    reject();
}

void ZxReopenConfirmDlg::acceptItem(const QListWidgetItem *item)
{
    // A null item or the expander row leaves the dialog open.
    if (!isComponent(componentOf(item)))
        return;
    // Must precede accept(), which runs done() and so reads the type for the event.
    m_selectedType = componentOf(item);
    accept();
}

void ZxReopenConfirmDlg::done(int result)
{
    // Without a chosen component the option is empty; the check also keeps the negative values
    // from indexing the table.
    const QString option = isComponent(m_selectedType) ? ComponentInfos[m_selectedType].statisticsCode : "";
    postFormatDlgClickEvent("doc_dispatchpop_click", m_filePath, m_realFormat, option, m_buttonName);
    ZDrovBaseDialog::done(result);
}

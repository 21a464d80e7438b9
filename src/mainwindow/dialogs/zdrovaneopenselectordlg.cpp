#include "zdrovaneopenselectordlg.h"

#include "dialogparts.h"
#include "dozovov/core/spokenname.h"
#include "dozovov/stats/zdcinfoc.h"
#include "dozovov/stats/zdcinfocdetail.h"
#include "dozovov/theme/zliteui.h"
#include "zdesign/zdesignhelper.h"
#include "zdesign/zdesignstyle.h"
#include "zdesign/zdgroups.h"
#include "zdesign/zdlistwidget.h"
#include "zrt/zcmc.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QKeyEvent>

#include <algorithm>

using zd::ZDesignStyle;

namespace {

constexpr int CandidateRole = Qt::UserRole;
/// The margins and the close button.
constexpr int TitleBarExtras = 84;

struct Row
{
    OpenCandidate candidate;
    const char *text;
    const char *icon;
};

constexpr Row Rows[] = {
    {OpenCandidate::Writer, QT_TRANSLATE_NOOP("ZDrovaneOpenSelectorDlg", "%1 Writer"), "format_fill_ardo"},
    {OpenCandidate::Spreadsheet, QT_TRANSLATE_NOOP("ZDrovaneOpenSelectorDlg", "%1 Spreadsheets"), "format_fill_calq"},
    {OpenCandidate::Presentation, QT_TRANSLATE_NOOP("ZDrovaneOpenSelectorDlg", "%1 Presentation"), "format_fill_slyd"},
    {OpenCandidate::Pdf, QT_TRANSLATE_NOOP("ZDrovaneOpenSelectorDlg", "%1 PDF"), "format_fill_pdf"},
};

class OpenWayList : public zd::ZDListWidget
{
protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        // The first row is current from the start without being chosen, so an arrow key would step past it, and Home
        // or Page Up, which stay on it, would choose nothing.
        static constexpr int ToTheFirst[] = {Qt::Key_Down, Qt::Key_Up, Qt::Key_Home, Qt::Key_PageUp};
        if (selectedItems().isEmpty()
            && std::find(std::begin(ToTheFirst), std::end(ToTheFirst), event->key()) != std::end(ToTheFirst))
            setCurrentRow(0);
        else
            ZDListWidget::keyPressEvent(event);
    }
};

void addRow(QListWidget *list, OpenCandidate candidate, const QString &text, const QIcon &icon)
{
    zd::ZDLabel *iconLabel = dialogparts::label();
    dialogparts::showIcon(iconLabel, icon, 16);
    auto *widget = new QWidget(list);
    auto *layout = dialogparts::boxLayout(widget, QBoxLayout::LeftToRight, {8, 4, 8, 4}, 12);
    layout->addWidget(iconLabel);
    layout->addWidget(dialogparts::label(text));

    auto *item = new QListWidgetItem(list);
    item->setData(CandidateRole, int(candidate));
    item->setData(Qt::AccessibleTextRole, text);
    item->setStatusTip(text);
    item->setSizeHint(ZDesignStyle::dpiScaledSize(224, 36));
    list->setItemWidget(item, widget);
}

} // namespace

ZDrovaneOpenSelectorDlg::ZDrovaneOpenSelectorDlg(QWidget *parent, const QString &filePath, OpenCandidates candidates)
    : QDialog(parent)
    , m_filePath(filePath)
{
    if (!zrt::zcmc::support("PDFComponent"))
        candidates.removeOne(OpenCandidate::Pdf);
    setObjectName("ZOpenSelector");
    setProperty(ZDrawHelper::ObjectThemeClassName, "ZDrovOpenSelector");
    setModal(true);

    QWidget *fileName = createFileNameLabel();
    auto *content = new zd::ZDContentGroup(Qt::Vertical, true, this);
    QListWidget *list = createList(candidates);
    content->addWidget(new zd::ZDLabelFormGroup(fileName, list, zd::ZDLabelFormGroup::LabelAboveField));
    if (filePath.isEmpty())
        fileName->hide();

    m_openButton = new zd::ZDButton(QCoreApplication::translate("ZOpenSelector", "Open"));
    m_openButton->setObjectName("openBtn");
    m_openButton->setProperty(ZLiteUi::Prop_QtSpyName, "openSelectDlg_openBtn");
    m_openButton->setEnabled(false);
    connect(m_openButton, &QAbstractButton::clicked, this, &QDialog::accept);
    auto *buttons = new zd::ZDDialogButtonBox;
    buttons->addButton(m_openButton, QDialogButtonBox::AcceptRole);
    (new zd::ZDConfirmGroup(this))->addWidget(buttons);

    ZDesignHelper::stylizationDialog(this);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    setTitle(tr("Please choose the open way"));
    // The keys start in the list, which a screen reader names by the question.
    dozovov::setSpokenName(list, windowTitle());
    m_openButton->setDefault(true);
    list->setFocus();
}

QWidget *ZDrovaneOpenSelectorDlg::createFileNameLabel() const
{
    zd::ZDLabel *label = dialogparts::label({}, dialogparts::SecondaryText);
    label->setObjectName("fileName");
    label->setFixedHeight(ZDesignStyle::scaled(19));
    label->ensurePolished();
    label->setText(
        label->fontMetrics().elidedText(QFileInfo(m_filePath).fileName(), Qt::ElideMiddle, ZDesignStyle::scaled(300)));
    return label;
}

QListWidget *ZDrovaneOpenSelectorDlg::createList(const OpenCandidates &candidates)
{
    auto *list = new OpenWayList;
    list->setProperty(ZLiteUi::Prop_QtSpyName, "openSelectDlg_openWayList");
    list->setProperty("qtspyItemFlag", false);
    list->setFixedHeight(ZDesignStyle::scaled(180));
    list->setMinimumWidth(ZDesignStyle::scaled(ZDesignHelper::getContainerMutiLanguageWidth(248)));
    const QString brand = zrt::zcmc::value("BrandARDO", "value");
    for (const Row &row : Rows) {
        if (candidates.contains(row.candidate))
            addRow(list, row.candidate, tr(row.text).arg(brand), ZDrawHelper::loadIcon(row.icon, this));
    }
    connect(list, &QListWidget::itemSelectionChanged, this,
            [this, list] { onItemClicked(list->selectedItems().value(0)); });
    connect(list, &QListWidget::itemDoubleClicked, this, &ZDrovaneOpenSelectorDlg::onItemDoubleClicked);
    return list;
}

void ZDrovaneOpenSelectorDlg::setTitle(const QString &title)
{
    setWindowTitle(title);
    // The title bar lies outside the layout, and would cut a long title short.
    const QFontMetrics metrics(ZDrawHelper::getFontFromTheme("ZLiteContentDlg", ZDrawHelper::Prop_Title));
    static_cast<QBoxLayout *>(layout())->addStrut(metrics.horizontalAdvance(title)
                                                  + ZDesignStyle::scaled(TitleBarExtras));
}

void ZDrovaneOpenSelectorDlg::onItemClicked(const QListWidgetItem *item)
{
    m_selectedType = item ? OpenCandidate(item->data(CandidateRole).toInt()) : OpenCandidate::None;
    m_openButton->setEnabled(item != nullptr);
}

void ZDrovaneOpenSelectorDlg::onItemDoubleClicked(const QListWidgetItem *item)
{
    onItemClicked(item);
    accept();
}

void ZDrovaneOpenSelectorDlg::showEvent(QShowEvent *event)
{
    if (ZDcInfoCDetail::isFirebasePlatform())
        dozovov::postEvent("feature_unsupported_file", {{"suffix", QFileInfo(m_filePath).suffix()}});
    QDialog::showEvent(event);
}

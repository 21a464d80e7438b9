#include "zdrovcreatefastlinkdialog.h"

#include "app/zdrovapplication.h"
#include "dozovov/stats/zdcinfoc.h"
#include "dozovov/theme/zdrawhelper.h"
#include "mainwindow/zdrovmainwindow.h"
#include "util/widgets/zdrovtoast.h"
#include "util/widgets/zdrovtoastmanager.h"
#include "zdesign/zdboxlayout.h"
#include "zdesign/zdbutton.h"
#include "zdesign/zdcheckbox.h"
#include "zdesign/zdesignhelper.h"
#include "zdesign/zdesignstyle.h"
#include "zdesign/zdgroups.h"
#include "zdesign/zdlabel.h"

#include <QPainter>

using zd::ZDesignStyle;

namespace {

constexpr int ContentTopMargin = 8;
constexpr int SubjectMinHeight = 50;
constexpr int SubjectMinWidth = 290;
constexpr int SubjectSideMargin = 16;
constexpr int IconSide = 24;
constexpr int BadgeSide = 12;
constexpr int NameWidth = 234;
constexpr int DemiBold = 63;
constexpr int ToastDurationMs = 2000;
constexpr int DocumentTarget = 0;
constexpr int AppPageTarget = 1;

QString suffixOf(const QString &name)
{
    const int dot = name.lastIndexOf(u'.');
    return dot > 0 ? name.mid(dot + 1) : QString();
}

const QPixmap &shortcutBadge()
{
    static const QPixmap Badge = ZDrawHelper::loadIcon("shortcut_subscript_normal")
                                     .pixmap(ZDesignStyle::dpiScaled(BadgeSide), ZDesignStyle::dpiScaled(BadgeSide));
    return Badge;
}

} // namespace

ZDrovCreateFastLinkDialog::ZDrovCreateFastLinkDialog(const ZDrovFastLink::FastLinkInfo &info, QWidget *parent)
    : QDialog(parent)
    , m_info(info)
{
    setWindowTitle(tr("Add shortcut"));
    initUi();
    initButtons();
    m_mainLayout = new zd::ZDVBoxLayout(this);
    m_mainLayout->addWidget(m_contentGroup);
    m_mainLayout->addWidget(m_confirmGroup);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    ZDesignHelper::stylizationDialog(this);
}

ZDrovCreateFastLinkDialog::~ZDrovCreateFastLinkDialog() = default;

void ZDrovCreateFastLinkDialog::initUi()
{
    m_contentGroup = new zd::ZDContentGroup(Qt::Vertical, true);
    m_contentLayout = new zd::ZDVBoxLayout;
    QMargins margins = m_contentLayout->contentsMargins();
    margins.setTop(ZDesignStyle::dpiScaled(ContentTopMargin));
    m_contentLayout->setContentsMargins(margins);

    m_descriptionLabel = new zd::ZDLabel;
    m_descriptionLabel->setText(
        m_info.pageType == DocumentTarget
            ? tr("Add quick shortcuts for your frequently used documents to open them faster and more easily")
            : tr("Add quick shortcuts for your frequently used apps for faster and more convenient access"));
    m_descriptionLabel->setWordWrap(true);

    initSubjectRow();
    initPositionOptions();

    m_contentLayout->addWidget(m_descriptionLabel);
    m_contentLayout->addWidget(m_subjectRow);
    m_contentLayout->addLayout(m_optionsLayout);
    m_contentGroup->addLayout(m_contentLayout);
}

void ZDrovCreateFastLinkDialog::initSubjectRow()
{
    m_subjectRow = new QWidget;
    m_subjectRow->setObjectName(QStringLiteral("fastLinkSubject"));
    m_subjectRow->setMinimumSize(ZDesignStyle::dpiScaled(SubjectMinWidth), ZDesignStyle::dpiScaled(SubjectMinHeight));
    m_subjectLayout = new zd::ZDHBoxLayout(m_subjectRow);
    m_subjectLayout->setContentsMargins(ZDesignStyle::dpiScaled(SubjectSideMargin), 0,
                                        ZDesignStyle::dpiScaled(SubjectSideMargin), 0);

    const int side = ZDesignStyle::dpiScaled(IconSide);
    const QIcon icon = m_info.pageType != DocumentTarget
                           ? QIcon(m_info.iconPath)
                           : ZDrawHelper::loadFileIconBySuffix(suffixOf(m_info.displayName), false, true);
    const QPixmap pixmap = icon.pixmap(side, side);
    auto *iconLabel = new zd::ZDLabel(m_subjectRow);
    iconLabel->setObjectName(QStringLiteral("fastLinkIcon"));
    if (!pixmap.isNull()) {
        QPixmap canvas(pixmap.size());
        canvas.fill(Qt::transparent);
        QPainter painter(&canvas);
        painter.drawPixmap(0, 0, pixmap);
        const QPixmap &badge = shortcutBadge();
        painter.drawPixmap(0, canvas.height() - badge.height(), badge);
        painter.end();
        iconLabel->setPixmap(canvas);
    }

    auto *nameLabel = new zd::ZDLabel(m_subjectRow);
    nameLabel->setObjectName(QStringLiteral("fastLinkName"));
    nameLabel->setTextFormat(Qt::PlainText);
    nameLabel->setText(
        nameLabel->fontMetrics().elidedText(m_info.displayName, Qt::ElideMiddle, ZDesignStyle::dpiScaled(NameWidth)));

    m_subjectLayout->addWidget(iconLabel);
    m_subjectLayout->addWidget(nameLabel);
    m_subjectLayout->addStretch();
}

void ZDrovCreateFastLinkDialog::initPositionOptions()
{
    m_optionsLayout = new zd::ZDVBoxLayout;
    QMargins margins = m_optionsLayout->contentsMargins();
    margins.setTop(ZDesignStyle::dpiScaled(ContentTopMargin));
    m_optionsLayout->setContentsMargins(margins);

    m_optionsLabel = new zd::ZDLabel;
    m_optionsLabel->setText(tr("Add shortcut for"));
    QFont font = m_optionsLabel->font();
    font.setWeight(DemiBold);
    m_optionsLabel->setFont(font);
    m_optionsLayout->addWidget(m_optionsLabel);

    m_desktopBox = addPositionCheckBox(ZDrovFastLink::Desktop, tr("Desktop"), true);
    m_startMenuBox = addPositionCheckBox(ZDrovFastLink::StartMenu, tr("Start menu"), false);
    m_taskBarBox = addPositionCheckBox(ZDrovFastLink::TaskBar, tr("Pin to taskbar"), true);
}

QCheckBox *ZDrovCreateFastLinkDialog::addPositionCheckBox(ZDrovFastLink::Position position, const QString &text,
                                                          bool checked)
{
    if (!m_optionsLayout || !(m_info.positions & position))
        return nullptr;
    auto *box = new zd::ZDCheckBox(text);
    box->setChecked(checked);
    m_optionsLayout->addWidget(box);
    if (!checked)
        m_info.positions &= ~int(position);
    connect(box, &QCheckBox::toggled, this, [this, position](bool ticked) {
        if (ticked)
            m_info.positions |= int(position);
        else
            m_info.positions &= ~int(position);
        updateConfirmEnabled();
    });
    return box;
}

void ZDrovCreateFastLinkDialog::initButtons()
{
    m_cancelButton = new zd::ZDButton(tr("Cancel"));
    m_cancelButton->setObjectName(QStringLiteral("fastLinkCancel"));
    m_confirmButton = new zd::ZDButton(tr("Confirm"));
    m_confirmButton->setObjectName(QStringLiteral("fastLinkConfirm"));
    connect(m_cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_confirmButton, &QPushButton::clicked, this, &ZDrovCreateFastLinkDialog::onConfirm);

    m_buttonBox = new zd::ZDDialogButtonBox;
    m_buttonBox->addButton(m_cancelButton, QDialogButtonBox::RejectRole);
    m_buttonBox->addButton(m_confirmButton, QDialogButtonBox::AcceptRole);
    m_confirmGroup = new zd::ZDConfirmGroup;
    m_confirmGroup->addWidget(m_buttonBox);
    updateConfirmEnabled();
}

void ZDrovCreateFastLinkDialog::updateConfirmEnabled()
{
    if (m_confirmButton)
        m_confirmButton->setEnabled(m_info.positions != 0);
}

void ZDrovCreateFastLinkDialog::onConfirm()
{
    const bool created = ZDrovFastLink::createFastLink(m_info);
    reportAddResult(created);
    if (ZDrovToastManager *toasts = ZDrovToastManager::instance()) {
        QWidget *anchor = drovApp ? drovApp->currentDrovMainWindow() : nullptr;
        toasts->showToast(created ? ZDrovToast::Success : ZDrovToast::Error,
                          created ? tr("Added successfully") : tr("Failed to add. Please try again later"), anchor,
                          ToastDurationMs);
    }
    accept();
}

void ZDrovCreateFastLinkDialog::reportAddResult(bool success)
{
    ZDcInfoC *statistics = drovApp ? drovApp->getDcInfo() : nullptr;
    if (!statistics)
        return;
    statistics->postGeneralEvent(
        QStringLiteral("shortcut_add_popup"),
        {{QStringLiteral("name"), m_info.displayName},
         {QStringLiteral("result"), success ? QStringLiteral("1") : QStringLiteral("0")},
         {QStringLiteral("project_type"),
          m_info.pageType == AppPageTarget ? QStringLiteral("app") : QStringLiteral("document")},
         {QStringLiteral("shortcut_category"), QString::number(m_info.positions)}},
        ZDcProbability::All);
}

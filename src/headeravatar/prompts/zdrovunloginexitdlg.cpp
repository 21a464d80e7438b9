#include "zdrovunloginexitdlg.h"

#include "app/zdrovapplication.h"
#include "dozovov/remote/zdomainmgr.h"
#include "dozovov/stats/zdcinfoc.h"
#include "dozovov/stats/zdcinfocdetail.h"
#include "dozovov/theme/zdrawhelper.h"
#include "dozovov/theme/zlitestyle.h"
#include "dozovov/widgets/zliteshadowborder.h"
#include "update/helper/openurlasync.h"
#include "zrt/zprocess.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace {

constexpr char TypeExit[] = "exit";
constexpr char TypeLoginFail[] = "loginfail";
constexpr char FormContext[] = "ZUnloginExitDlg";

constexpr char LinkStyle[] =
    "QPushButton{background:transparent; color:#444E63; border:none; text-align:right; font-size:10pt}"
    "QPushButton:hover{background:transparent; color:#538DFF; border:none; text-align:right; font-size:10pt}"
    "QPushButton:pressed{background:transparent; color:#538DFF; border:none; text-align:right; font-size:10pt}";
constexpr char LightStyle[] =
    "QPushButton{background:#FFFFFF; border: 1px solid #D7D9DE; color:#262E3E; border-radius:2px; font-size:10pt}"
    "QPushButton:hover{background:#D6D6D6; color:#262E3E; border-radius:2px; font-size:10pt}"
    "QPushButton:pressed{background:#C1C1C1; color:#262E3E; border-radius:2px; font-size:10pt}";
constexpr char BlueStyle[] =
    "QPushButton{background:#538DFF; color:#FFFFFF; border-radius:2px; font-size:10pt}"
    "QPushButton:hover{background:#6398FF; color:#FFFFFF; border-radius:2px; font-size:10pt}"
    "QPushButton:pressed{background:#3C77EB; color:#FFFFFF; border-radius:2px; font-size:10pt}";

QString formText(const char *text)
{
    return QCoreApplication::translate(FormContext, text);
}

QSpacerItem *spacer(int w, int h, QSizePolicy::Policy horizontal, QSizePolicy::Policy vertical)
{
    return new QSpacerItem(w, h, horizontal, vertical);
}

void setLabelLook(QLabel *label, int points, const char *colour)
{
    QFont font = label->font();
    font.setPointSize(points);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, QColor(colour));
    label->setPalette(palette);
}

void scaleMargins(QLayout *layout)
{
    layout->setContentsMargins(ZLiteStyle::dpiScaledMargins(layout->contentsMargins()));
}

void scaleLimits(QWidget *widget)
{
    widget->setMinimumSize(ZLiteStyle::dpiScaledSize(widget->minimumSize()));
    const QSize maximum = widget->maximumSize();
    widget->setMaximumSize(maximum.width() >= QWIDGETSIZE_MAX ? maximum.width() : ZLiteStyle::scaled(maximum.width()),
                           maximum.height() >= QWIDGETSIZE_MAX ? maximum.height()
                                                               : ZLiteStyle::scaled(maximum.height()));
}

void fixSpacer(QSpacerItem *item)
{
    const QSize size = ZLiteStyle::dpiScaledSize(item->sizeHint());
    item->changeSize(size.width(), size.height(), QSizePolicy::Fixed, QSizePolicy::Fixed);
}

} // namespace

ZDrovUnloginExitDlg::ZDrovUnloginExitDlg(QWidget *parent, const QString &type)
    : QDialog(parent)
    , m_type(type)
{
    buildForm();
    applyType();
    m_shadowBorder = new ZLiteShadowBorder(this, this, true, 10);
    if (m_type == TypeExit)
        dozovov::postEvent("account_loginpage_forceinfo_show", {{"show", "exitpage"}});
    else if (m_type == TypeLoginFail)
        dozovov::postEvent("account_loginpage_forceinfo_show", {{"show", "loginfailpage"}});
    else
        dozovov::postEvent("account_loginpage_forceinfo_show", {});
    scaleForm();
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setModal(true);
    setProperty(ZDrawHelper::ObjectThemeClassName, FormContext);
}

void ZDrovUnloginExitDlg::buildForm()
{
    setObjectName(FormContext);
    resize(420, 200);
    setMinimumSize(420, 200);
    setMaximumSize(644, 258);
    setWindowTitle(QString());

    m_layout = new QVBoxLayout(this);
    m_layout->setObjectName("verticalLayout_3");
    m_layout->setSpacing(0);
    m_layout->setContentsMargins(24, 20, 24, 20);
    m_topSpacer = spacer(20, 0, QSizePolicy::Minimum, QSizePolicy::Fixed);
    m_layout->addItem(m_topSpacer);

    m_row1 = new QHBoxLayout;
    m_row1->setObjectName("horizontalLayout_1");
    m_row1->setContentsMargins(0, 0, 0, 0);
    m_ico = new QLabel(formText("ico"), this);
    m_ico->setObjectName("ico");
    m_ico->setFixedSize(32, 32);
    m_ico->setAutoFillBackground(false);
    m_row1->addWidget(m_ico);
    m_row1->addItem(spacer(10, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));
    m_titleInfo = new QLabel(formText("Exit Ardo 2019"), this);
    m_titleInfo->setObjectName("titleInfo");
    m_titleInfo->setMinimumHeight(29);
    m_titleInfo->setMaximumSize(16777214, 29);
    m_row1->addWidget(m_titleInfo);
    m_row1->addItem(spacer(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_feedback = new QPushButton(formText("feedback"), this);
    m_feedback->setObjectName("feedback");
    m_feedback->setMinimumSize(50, 15);
    m_feedback->setAutoDefault(false);
    m_feedback->setFlat(true);
    m_row1->addWidget(m_feedback);
    m_layout->addLayout(m_row1);

    m_aboveText = spacer(20, 17, QSizePolicy::Minimum, QSizePolicy::Expanding);
    m_layout->addItem(m_aboveText);
    m_row2 = new QHBoxLayout;
    m_row2->setObjectName("horizontalLayout_2");
    const QMargins defaults = m_row2->contentsMargins();
    m_row2->setContentsMargins(0, 0, 0, defaults.bottom());
    m_textInfo1 = new QLabel(formText("A logined account is needed To continue to use \nArdo 2019 beta version.Exit "
                                      "login panel will \nlead to exiting Ardo 2019."),
                             this);
    m_textInfo1->setObjectName("textInfo1");
    m_textInfo1->setMinimumHeight(50);
    m_textInfo1->setMaximumHeight(50);
    m_row2->addWidget(m_textInfo1);
    m_afterText = spacer(2, 14, QSizePolicy::Fixed, QSizePolicy::Minimum);
    m_row2->addItem(m_afterText);
    m_layout->addLayout(m_row2);
    m_layout->addItem(spacer(20, 2, QSizePolicy::Minimum, QSizePolicy::Expanding));

    m_row4 = new QHBoxLayout;
    m_row4->setObjectName("horizontalLayout_4");
    m_row4->setContentsMargins(0, 0, m_row4->contentsMargins().right(), m_row4->contentsMargins().bottom());
    m_layout->addLayout(m_row4);
    m_row5 = new QHBoxLayout;
    m_row5->setObjectName("horizontalLayout_5");
    const QMargins row5 = m_row5->contentsMargins();
    m_row5->setContentsMargins(row5.left(), 0, row5.right(), row5.bottom());
    m_textInfo2 = new QLabel(formText("Confirm to exit?"), this);
    m_textInfo2->setObjectName("textInfo2");
    m_textInfo2->setMinimumHeight(30);
    m_textInfo2->setMaximumHeight(30);
    m_textInfo2->setWordWrap(true);
    m_row5->addWidget(m_textInfo2);
    m_layout->addLayout(m_row5);
    m_layout->addItem(spacer(20, 10, QSizePolicy::Minimum, QSizePolicy::Expanding));

    m_row3 = new QHBoxLayout;
    m_row3->setObjectName("horizontalLayout_3");
    m_row3->setSpacing(0);
    const QMargins row3 = m_row3->contentsMargins();
    m_row3->setContentsMargins(0, row3.top(), 0, row3.bottom());
    m_row3->addItem(spacer(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_accept = new QPushButton(formText("Exit Now"), this);
    m_accept->setObjectName("accept");
    m_accept->setFixedSize(80, 30);
    m_accept->setFlat(true);
    m_row3->addWidget(m_accept);
    m_betweenButtons = spacer(10, 20, QSizePolicy::Fixed, QSizePolicy::Minimum);
    m_row3->addItem(m_betweenButtons);
    m_cancel = new QPushButton(formText("Cancel"), this);
    m_cancel->setObjectName("cancel");
    m_cancel->setFixedSize(80, 30);
    m_cancel->setFlat(true);
    m_row3->addWidget(m_cancel);
    m_layout->addLayout(m_row3);

    m_ico->setPixmap(
        ZDrawHelper::iconPixmap(ZDrawHelper::loadIcon("msgbox_content_type_reminder", this), m_ico->size(), m_ico));
    m_ico->setStyleSheet("#ico{background:transparent;}");
    setLabelLook(m_titleInfo, 18, "#EE544B");
    setLabelLook(m_textInfo1, 10, "#444E63");
    setLabelLook(m_textInfo2, 10, "#444E63");
    m_textInfo1->setWordWrap(true);
    m_feedback->setStyleSheet(LinkStyle);
    m_accept->setStyleSheet(LightStyle);
    m_cancel->setStyleSheet(BlueStyle);
    connect(m_feedback, &QPushButton::clicked, this, &ZDrovUnloginExitDlg::feedback);
    connect(m_accept, &QPushButton::clicked, this, &ZDrovUnloginExitDlg::onAccept);
    connect(m_cancel, &QPushButton::clicked, this, &ZDrovUnloginExitDlg::onCancel);
}

void ZDrovUnloginExitDlg::applyType()
{
    if (m_type == TypeExit) {
        m_titleInfo->setText(tr("Exit Ardo Rizoze"));
        m_textInfo1->setText(tr("A logined account is needed To continue to use Ardo Rizoze beta version. Exit login "
                                "panel will lead to exiting Ardo Rizoze."));
        m_textInfo1->setMinimumHeight(20);
        m_textInfo2->setText(tr("Confirm to exit?"));
        m_accept->setText(tr("Exit Now"));
    } else if (m_type == TypeLoginFail) {
        m_titleInfo->setText(tr("login failed"));
        m_textInfo1->setText(tr("login failures are detected, you can click View Only to view the document content. "
                                "In order to experience the full functionality of Ardo, please log in to Ardo as soon "
                                "as possible!"));
        m_textInfo1->setMinimumHeight(50);
        m_textInfo2->hide();
        m_accept->setText(tr("only look"));
        m_cancel->setStyleSheet(LightStyle);
    } else {
        m_titleInfo->clear();
    }
    // The dialog goes by its title, as a screen reader names it.
    setWindowTitle(m_titleInfo->text());
    m_accept->setStyleSheet(LightStyle);
}

void ZDrovUnloginExitDlg::scaleForm()
{
    setFixedSize(ZLiteStyle::dpiScaledSize(size()));
    for (QLayout *layout :
         {static_cast<QLayout *>(m_layout), static_cast<QLayout *>(m_row1), static_cast<QLayout *>(m_row2),
          static_cast<QLayout *>(m_row4), static_cast<QLayout *>(m_row5), static_cast<QLayout *>(m_row3)})
        scaleMargins(layout);
    for (QWidget *label : {m_titleInfo, m_textInfo1, m_textInfo2})
        scaleLimits(label);
    m_accept->setFixedSize(ZLiteStyle::dpiScaledSize(m_accept->size()));
    m_cancel->setFixedSize(ZLiteStyle::dpiScaledSize(m_cancel->size()));
    for (QSpacerItem *item : {m_topSpacer, m_aboveText, m_afterText, m_betweenButtons})
        fixSpacer(item);
    m_layout->invalidate();
}

void ZDrovUnloginExitDlg::setFromComponent(bool fromComponent)
{
    m_fromComponent = fromComponent;
}

QString ZDrovUnloginExitDlg::page() const
{
    return m_type == TypeExit ? QStringLiteral("exit") : QStringLiteral("loginfail");
}

void ZDrovUnloginExitDlg::onAccept()
{
    if (m_type == TypeExit)
        dozovov::postEvent("account_loginpage_forceinfo_click", {{"page", "exit"}, {"button", "exit"}});
    else if (m_type == TypeLoginFail)
        dozovov::postEvent("account_loginpage_forceinfo_click", {{"page", "loginfail"}, {"button", "view"}});
    accept();
}

void ZDrovUnloginExitDlg::onCancel()
{
    if (m_type == TypeExit || m_type == TypeLoginFail)
        dozovov::postEvent("account_loginpage_forceinfo_click", {{"page", page()}, {"button", "cancel"}});
    reject();
}

QString ZDrovUnloginExitDlg::feedbackUrl() const
{
    const bool exit = m_type == TypeExit;
    QString detail;
    if (m_fromComponent)
        detail = exit ? tr("Logout of the component") : tr("component login fail");
    else
        detail = exit ? tr("home page logout") : tr("home page login failed");
    const QString code = exit ? QStringLiteral("account_mandatorylogin") : QStringLiteral("account_loginfail_fail");

    const ZDomainMgr *domains = drovApp ? drovApp->getDomainMgr() : nullptr;
    QString url = domains ? QStringLiteral("%1/feedback/pc?").arg(domains->getDomainUrl("get")) : QString();
    const auto encoded = [](const QString &text) { return QString::fromLatin1(QUrl::toPercentEncoding(text)); };
    url += "product_id=1000096";
    url += "&product_name=" + encoded(tr("Login using the Ardo account"));
    url += "&app_type=client";
    url += "&app_name=" + encoded(detail);
    url += "&app_version=" + ZDcInfoCDetail::getVersion();
    url += "&app_dist=" + ZDcInfoCDetail::getMC();
    url += "&app_guid=" + ZDcInfoCDetail::getGuid();
    url += "&app_hdid=" + ZDcInfoCDetail::getHdid();
    url += "&detail=" + code;
    return url;
}

void ZDrovUnloginExitDlg::feedback()
{
    dozovov::postEvent("account_loginpage_forceinfo_click", {{"page", page()}, {"button", "feedback"}});
    const QString url = feedbackUrl();
    if (zrt::zsafe::ZProcess::checkUrl(url))
        openUrlAsync(QUrl(url));
}

void ZDrovUnloginExitDlg::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
}

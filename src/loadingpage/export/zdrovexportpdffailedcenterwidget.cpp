/*
 * Builds the view shown after a failed export: a picture, a message with a way to reach support,
 * and a retry button. prepareWidget() reads widgetType from the parameters and picks the variant,
 * and both variants pass through buildUi(), which stacks the three parts. This happens once, so
 * the parameters must be set before the first call. Clicks leave as signals that carry the from
 * parameter, except that a support request from ardooffice opens a web page directly.
 */
#include "zdrovexportpdffailedcenterwidget.h"

#include "app/zdrovapplication.h"
#include "cloud/service/zdrovcloudsvrproxy.h"
#include "dozovov/stats/zdcinfocdetail.h"
#include "dozovov/theme/zthemeloader.h"
#include "dozovov/widgets/zliteclickablelabel.h"
#include "update/helper/openurlasync.h"
#include "util/account/cloudfolders.h"
#include "zdesign/zdbutton.h"
#include "zrt/zcmc.h"
#include "zrt/zprocess.h"

#include <QBoxLayout>
#include <QUrl>

using Self = ZDrovExportPDFFailedCenterWidget;

namespace {

constexpr int FontSize = 14;

QString feedbackAddress()
{
    // Nothing is put between %1 and product_name, so the configured address has to end in its own
    // separator. The query stops at ardoid= so that the user's ID can be appended; without an
    // application object or a cloud service it stays empty.
    QString address =
        QStringLiteral("%1product_name=%2&app_name=crash_dialog&app_version=%3&app_type=%4&app_dist=%5&ardoid=")
            .arg(domainUrlForKey("feedback"), QStringLiteral("PDF合并"), ZDcInfoCDetail::getVersion(),
                 QCoreApplication::applicationName(), ZDcInfoCDetail::getMC());
    if (const ZDrovCloudSvrProxy *service = drovApp ? drovApp->cloudService() : nullptr)
        address += service->queryLoginInfo("userID").toString();
    return address;
}

} // namespace

void ZDrovExportPDFFailedCenterWidget::prepareWidget()
{
    // std::exchange() sets the flag and returns its old value, so a second call leaves before it
    // could create a second layout. The flag is also set when widgetType matches neither case, and
    // the view then stays empty.
    if (std::exchange(m_uiBuilt, true))
        return;
    const QString type = m_params.value("widgetType").toString();
    if (type == "exportfailed")
        buildExportFailedUi();
    else if (type == "pluginloadfailed")
        buildPluginLoadFailedUi();
}

void ZDrovExportPDFFailedCenterWidget::buildExportFailedUi()
{
    const bool conversion = isConversion(m_params);
    buildUi(conversion ? "TransformFailed" : "newfile_fail", conversion ? tr("Transform Failed,") : tr("New Failed,"),
            280);
}

void ZDrovExportPDFFailedCenterWidget::buildPluginLoadFailedUi()
{
    buildUi("newfile_plugin_load_fail", tr("Load Plugin Failed,"), 500);
}

// messageWidth is unscaled and serves as a minimum: at single scale, 280 with a row that needs 340
// gives 340.
void ZDrovExportPDFFailedCenterWidget::buildUi(const QString &picture, const QString &message, int messageWidth)
{
    auto *column = new QVBoxLayout(this);
    column->setSpacing(scaled(20));
    column->addStretch();
    for (QWidget *widget : {createPicture(picture), createMessageRow(message, messageWidth), createRetryButton()})
        column->addWidget(widget, 0, Qt::AlignCenter);
    column->addStretch();
}

QWidget *ZDrovExportPDFFailedCenterWidget::createPicture(const QString &icon)
{
    auto *label = new QLabel(this);
    label->setFixedSize(scaled(209, 114));
    label->setAlignment(Qt::AlignCenter);
    const auto draw = [label, icon] { label->setPixmap(ZDrawHelper::loadIcon(icon).pixmap(label->size())); };
    draw();
    // With the label as context, Qt drops the connection when the label is destroyed, so the
    // lambda cannot draw on a dead pointer. The icon name is captured by value because the lambda
    // outlives this call.
    connect(ZThemeLoader::instance(), &ZThemeLoader::themeChanged, label, draw);
    return label;
}

QWidget *ZDrovExportPDFFailedCenterWidget::createMessageRow(const QString &message, int width)
{
    // The message and the retry button take their colours from the skin, as the progress view does: fixed
    // colours would not read on a dark skin.
    auto *label = new ZLiteLabel(message);
    label->applyThemeClass(staticMetaObject.className());

    const QString mail = zrt::zcmc::value("FeedbackMail", "MailAddress");
    auto *contact = new ZLiteClickableLabel(mail.isEmpty() ? tr("Contact Customer Service")
                                                           : tr("Problem Feedback Email: %1").arg(mail));
    contact->applyThemeClass("ZLiteClickableLabel_Protrude");
    // A configured mail address is only displayed, with no click handler connected; the general
    // wording is what leads to the feedback slot.
    if (mail.isEmpty())
        connect(contact, &ZLiteClickableLabel::labelClicked, this, &Self::on_lbFeedback_linkActivated);

    auto *widget = new QWidget(this);
    auto *row = new QHBoxLayout(widget);
    ZDrawHelper::resetLayout(row);
    row->addStretch();
    // The list type is spelled out because the two pointers have different types, from which no
    // common element type could be deduced.
    for (ZLiteLabel *text : std::initializer_list<ZLiteLabel *>{label, contact}) {
        setPixelSize(text, FontSize);
        // The labels were created without a parent; adding them to the installed layout makes them
        // children of the row widget, which then owns them.
        row->addWidget(text);
    }
    row->addStretch();
    // A mail address or a translation may need more.
    widget->setFixedWidth(qMax(scaled(width), row->sizeHint().width()));
    return widget;
}

QWidget *ZDrovExportPDFFailedCenterWidget::createRetryButton()
{
    auto *button = new zd::ZDButton(tr("Retry"), this);
    button->setButtonType(zd::ZDButton::Primary);
    button->setCursor(Qt::PointingHandCursor);
    button->setFixedSize(scaled(90, 30));
    setPixelSize(button, FontSize);
    connect(button, &QAbstractButton::clicked, this, &Self::on_lbRetryBtn_clicked);
    return button;
}

void ZDrovExportPDFFailedCenterWidget::on_lbRetryBtn_clicked()
{
    emit retryExportPdf(m_params.value("from").toString());
}

void ZDrovExportPDFFailedCenterWidget::on_lbFeedback_linkActivated()
{
    const QString from = m_params.value("from").toString();
    // Other origins are passed on for the receiver of the signal to handle. For ardooffice the
    // page is opened here, and the click has no effect if checkUrl() rejects the address.
    if (from != "ardooffice")
        emit feedbackExportPdf(from);
    else if (const QString address = feedbackAddress(); zrt::zsafe::ZProcess::checkUrl(address))
        openUrlAsync(QUrl(address));
}

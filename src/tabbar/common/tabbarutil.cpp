/*
 * Gathers helpers for tabs, sub pages, the current account, widget geometry and log text. The
 * lookups answer a missing object with a neutral value, so they can be chained without checks,
 * whereas protectTab(), setShown() and setLayoutOverhang() need a real object. The account
 * questions build on one another, from the SDK's account to the company id and the company test.
 */
#include "tabbarutil.h"

#include "app/zdrovapplication.h"
#include "backup/zdrovworkarearecords.h"
#include "cloud/service/zdrovcloudsvrproxy.h"
#include "docpages/subpage/zdrovardosubpage.h"
#include "dozovov/account/zaccountsdkproxy.h"
#include "pages/model/zdrovpage.h"
#include "plugins/panels/zdrovcrossterminalpanelproxy.h"
#include "style/metrics/zdrovstyle.h"
#include "tabs/tab/zdrovtab.h"
#include "util/shelllog.h"
#include "zrt/zcmc.h"

#include <QGuiApplication>
#include <QLayout>
#include <QtWidgets/private/qwidget_p.h>

ZDrovPluginWidget::WidgetType subPageType(const ZDrovSubPage *subPage)
{
    return subPage ? subPage->pageType() : ZDrovPluginWidget::invalidWidgetType;
}

ZDrovPluginWidget::WidgetType tabSubPageType(const ZDrovTab *tab)
{
    return subPageType(tab ? tab->subPage() : nullptr);
}

QString tabFileId(const ZDrovTab *tab)
{
    ZDrovSubPage *subPage = tab ? tab->subPage() : nullptr;
    if (!subPage)
        return {};

    // The id is sought in the recovery record first, then in the cloud information of a
    // ZDrovArdoSubPage, and last in the "File_ID" property of a pageNimbraPreview page. A later
    // source is asked only while the id is still empty.
    ZDrovWorkAreaRecoverItem item;
    subPage->getWorkAreaRecoverItem(&item);
    QString id = item.fileId();
    if (const auto *document = qobject_cast<ZDrovArdoSubPage *>(subPage); document && id.isEmpty())
        id = document->getClouldFileInfo().value("fileId");
    if (const ZDrovPage *page = subPage->page(); page && id.isEmpty() && page->type() == ZDrovPage::pageNimbraPreview)
        id = page->property("File_ID").toString();
    return id;
}

QVariant pageProperty(const ZDrovSubPage *subPage, const char *name)
{
    // An invalid QVariant stands for a missing page as well as for a property that the page does
    // not have.
    return subPage && subPage->page() ? subPage->page()->property(name) : QVariant();
}

bool isTemplateLibraryFixedTab(const ZDrovSubPage *subPage)
{
    return subPageType(subPage) == ZDrovPage::pageNewDocs
           && subPage->property("from").toString() == "templateLib_fixed_tab"
           && zrt::zcmc::support("TemplateLibFixedTab");
}

void followLoginStatus(ZDrovTab *tab)
{
    if (const ZDrovCloudSvrProxy *cloud = drovApp ? drovApp->cloudService() : nullptr)
        QObject::connect(cloud, &ZCloudSvrProxy::loginStatusChanged, tab, &ZDrovTab::onLoginStatusChanged);
}

void protectTab(ZDrovTab *tab)
{
    tab->setAllowContextMenu(false);
    tab->setLayerZeroThicknessOnActiveHint(true);
    tab->setCloseEnable(false);
    tab->setLock(true);
    tab->update();

    if (const zacctoutsdk::ZAccountSdkProxy *sdk = drovApp ? drovApp->getAccountSDK() : nullptr) {
        // Unique, so protecting a tab again does not make this slot run twice for one signal.
        QObject::connect(sdk, &zacctoutsdk::ZAccountSdkProxy::privilegeInfoChanged, tab,
                         &ZDrovTab::onPrivilegeInfoChanged, Qt::UniqueConnection);
    }
    followLoginStatus(tab);
}

zacctoutsdk::IAccount *currentAccount()
{
    const zacctoutsdk::ZAccountSdkProxy *sdk = drovApp ? drovApp->getAccountSDK() : nullptr;
    return sdk ? sdk->getAccount() : nullptr;
}

bool isAccountLoggedIn()
{
    const zacctoutsdk::IAccount *account = currentAccount();
    return account && account->isLogined();
}

QString currentCompanyId()
{
    const zacctoutsdk::IAccount *account = currentAccount();
    // The & binds tighter than the &&, so the id is read only from an existing account that has
    // the company flag.
    return account && account->statusFlags() & zacctoutsdk::IAccount::CompanyAccount ? account->companyId() : QString();
}

bool isCompanyAccount()
{
    // toULongLong() gives 0 for empty or non-numeric text, so an id counts only when it is a
    // number other than zero.
    return currentCompanyId().toULongLong() != 0;
}

bool isCrossTerminalAvailable()
{
    const auto *proxy = ZDrovCrossTerminalPanelProxy::instance();
    return proxy && proxy->isCrossTerminalAvailable();
}

bool hasTabListFor(int tabCount)
{
    return tabCount > 0;
}

QRect globalRect(const QWidget *widget)
{
    return widget ? QRect(widget->mapToGlobal(QPoint()), widget->size()) : QRect();
}

// True means that the press that hides the pop-up also reaches the anchor, so that a click is
// still to come. The mouse is read as it is now, so the call belongs in the handling of the hiding
// itself.
bool passesOnHidingPress(QWidget *popup, const QRect &anchorArea)
{
    // A key, or a press elsewhere, leaves no click to come.
    if (!(QGuiApplication::mouseButtons() & Qt::LeftButton) || !anchorArea.contains(QCursor::pos()))
        return false;
    // Whether the press that closes a pop-up window is passed on differs between platforms; X11 keeps it.
    if (popup && popup->windowType() == Qt::Popup) {
        // Keeps Qt from replaying the press to the widget underneath once the pop-up closes, which
        // is why the answer is then false.
        popup->setAttribute(Qt::WA_NoMouseReplay);
        return false;
    }
    return true;
}

QList<QWidget *> widgetsIn(const QLayout *layout)
{
    QList<QWidget *> widgets;
    // A null layout gives an empty list. Spacers and nested layouts have no widget and are passed
    // over, so widgets inside a nested layout are not found.
    for (int index = 0; layout && index < layout->count(); ++index) {
        if (QWidget *widget = layout->itemAt(index)->widget())
            widgets.append(widget);
    }
    return widgets;
}

void setShown(QWidget *widget, bool shown)
{
    // isHidden() gives the widget's own state, while isVisible() is also false under a hidden
    // parent. Equality here means that the state is the opposite of the wanted one.
    if (widget->isHidden() == shown)
        widget->setVisible(shown);
}

void setLayoutOverhang(QWidget *widget, const QMargins &margins)
{
    // Negative item margins let the widget reach past the cell that its layout gives it, so
    // positive arguments make an overhang. This is private Qt API, which may change between Qt
    // versions.
    QWidgetPrivate::get(widget)->setLayoutItemMargins(-margins.left(), -margins.top(), -margins.right(),
                                                      -margins.bottom());
}

std::optional<double> regrowthProgress(int tabWidth, const QStyle *style)
{
    const int narrowest = ZDrovStyle::pixelMetric(style, ZDrovStyle::PM_DrovTabMinWidth);
    const int range = ZDrovStyle::pixelMetric(style, ZDrovStyle::PM_DrovTabMaxWidth) - narrowest;
    // Equal widths would divide by zero, and a maximum below the minimum would turn the scale
    // round.
    if (range <= 0)
        return std::nullopt;
    // With limits of 60 and 200 a tab 130 wide gives 70 / 140 = 0.5. The result is not clamped, so
    // a width outside the limits falls below 0 or above 1.
    return double(tabWidth - narrowest) / range;
}

QString toLogString(const QObject *object)
{
    if (!object)
        return {};
    const QString className = object->metaObject()->className();
    const QString address = toHexString(object);
    if (const auto *subPage = qobject_cast<const ZDrovSubPage *>(object))
        return QString("%1(ptr=%2, pageType=%3)").arg(className, address).arg(subPage->pageType());
    // The title goes in with the other values in one arg() call, which substitutes in a single
    // pass, so a title that contains "%1" is logged as it is.
    if (const auto *tab = qobject_cast<const ZDrovTab *>(object))
        return QString("%1(ptr=%2, text=%3)").arg(className, address, tab->text());
    return QString("%1(%2)").arg(className, address);
}

QString toLogString(const QPoint &point)
{
    return QString("(x=%1, y=%2)").arg(point.x()).arg(point.y());
}

QString toLogString(const QHash<QString, QString> &fields)
{
    // QHash has no fixed order, so equal fields may be logged in a different sequence.
    QStringList pairs;
    for (auto field = fields.cbegin(); field != fields.cend(); ++field)
        pairs.append(QString("%1=%2").arg(field.key(), field.value()));
    return QString("{%1}").arg(pairs.join(','));
}

QString rectToString(const QRect &rect)
{
    return QString("(x=%1, y=%2, w=%3, h=%4)").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height());
}

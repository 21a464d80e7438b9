#include "zdrovstartpagesubpage.h"

#include "app/zdrovapplication.h"
#include "startpagebrand.h"
#include "startup/core/zdrovstartup.h"
#include "util/settings/zdrovutils.h"
#include "zdrovstartpagetabdelegate.h"
#include "zrt/product.h"
#include "zrt/zcmc.h"

ZDrovStartPageSubPage::ZDrovStartPageSubPage(ZDrovSubPages *list)
    : ZDrovSubPage(list)
{
    // The style draws the logo for the account signed in now, so the title follows it as the placeholder's does.
    startpagebrand::followAccount(this, [this] { setWindowTitle(getTitle()); });
    setWindowTitle(getTitle());
    setClosable(false);
}

ZDrovTabDelegate *ZDrovStartPageSubPage::createTabDelegate(QWidget *parent)
{
    return ZDrovStartPageTabDelegate::create(parent);
}

QString ZDrovStartPageSubPage::getTitle()
{
    using namespace startpagebrand;
    if (const QString title = independentTitle(); !title.isEmpty())
        return title;

    const Account account = currentAccount();
    if (account != Account::Plain && uses365Theme())
        return {};
    if (account == Account::Company && ZDrovUtils::isNewBrandLook())
        return isEducationEdition() ? tr("ARDO 365 Education") : QString();
    return ZDrovUtils::usingFatTabBar() ? zrt::product::brandLogoString("BrandARDOOffice") : tr("StartPage");
}

// Empty unless the process serves one application.
QString ZDrovStartPageSubPage::independentTitle()
{
    const ZDrovStartup *startup = drovApp ? drovApp->startupInfo() : nullptr;
    if (!startup || !startup->isIndependentMode())
        return {};

    switch (startup->getIndependentAppType()) {
    case ZDrovStartup::IndependentAppType::Writer:
        return drovApp->isOfficialIndepentComponent() ? tr("ARDO official document") : tr("ARDO ardo");
    case ZDrovStartup::IndependentAppType::Spreadsheet:
        return tr("ARDO calq");
    case ZDrovStartup::IndependentAppType::Presentation:
        return tr("ARDO slyd");
    case ZDrovStartup::IndependentAppType::Pdf:
        if (!zrt::zcmc::support("PdfStartPageSubPageTitle"))
            return tr("ARDO pdf");
        if (!zrt::zcmc::support("StartPageSubPageCustomizedTitle"))
            return tr("ARDO PDF Standalone");
        return zrt::zcmc::value("StartPageSubPageCustomizedTitle", "version") == "marvesk"
                   ? tr("Marvesk PDF Professional")
                   : tr("ARDO PDF Professional");
    case ZDrovStartup::IndependentAppType::Ofd:
        return tr("ARDO ofd");
    case ZDrovStartup::IndependentAppType::FlowChart:
        return tr("ARDO flow");
    case ZDrovStartup::IndependentAppType::MindMap:
        return tr("ARDO mind");
    default:
        return {};
    }
}

#include "zdrovstartpagetabdelegate.h"

#include "app/zdrovapplication.h"
#include "dozovov/theme/zdrawhelper.h"
#include "startpagebrand.h"
#include "startup/core/zdrovstartup.h"
#include "style/metrics/zdrovstyle.h"
#include "style/metrics/zdrovstyleoptions.h"
#include "util/settings/zdrovutils.h"
#include "zrt/i18n.h"
#include "zrt/zcmc.h"

namespace {

constexpr int FatWidth = 112;
constexpr int SlimWidth = 97;
constexpr int PaddingWithIcon = 41;
constexpr int PaddingWithoutIcon = 21;

QString customLogoPath(const QString &fileName)
{
    return zrt::zcmc::support("CustomBrandLogo") ? zrt::i18n::getFilePath(fileName) : QString();
}

int tabMetric(const QWidget *host, ZDrovStyle::ZPixelMetric metric, const QString &text)
{
    ZDrovStyleTab option;
    option.text = text;
    option.fontMetrics = host->fontMetrics();
    return ZDrovStyle::pixelMetric(host->style(), metric, &option, host);
}

} // namespace

ZDrovStartPageTabDelegate *ZDrovStartPageTabDelegate::create(QWidget *host)
{
    auto *delegate = new ZDrovStartPageTabDelegate(host, host);
    // The title need not change with the account (a private account of the document centre keeps it).
    startpagebrand::followAccount(delegate, [delegate] { emit delegate->iconChanged(); });
    return delegate;
}

QIcon ZDrovStartPageTabDelegate::getIcon(const QString &)
{
    using namespace startpagebrand;
    const ZDrovStartup *startup = drovApp->startupInfo();
    if (startup->isIndependentMode())
        return startup->getIndependentAppType() == ZDrovStartup::IndependentAppType::None ? plainIcon() : QIcon();
    return followsAccount() && currentAccount() != Account::Plain ? brandedIcon() : plainIcon();
}

QIcon ZDrovStartPageTabDelegate::brandedIcon() const
{
    if (const QString path = customLogoPath("resource/brandlogo/StartPageTabArdo365.svg"); !path.isEmpty())
        return ZDrawHelper::loadFullPathIcon(path);
    if (startpagebrand::isEducationEdition()) {
        return ZDrawHelper::loadIcon(isTabChecked()
                                         ? "StartPageTabArdoEdu-on"
                                         : "StartPageTabArdoEdu;StartPageTabArdoEdu-on;StartPageTabArdoEdu-on");
    }
    return ZDrawHelper::loadIcon(isTabChecked()
                                     ? "StartPageTabArdo365-on"
                                     : "StartPageTabArdo365;StartPageTabArdo365-hover;StartPageTabArdo365-on");
}

QIcon ZDrovStartPageTabDelegate::plainIcon() const
{
    if (!ZDrovUtils::usingFatTabBar())
        return ZDrawHelper::loadIcon("StartPageTab;StartPageTab-hover;StartPageTab-down");
    if (const QString path = customLogoPath("resource/brandlogo/StartPageFatTab.svg"); !path.isEmpty())
        return ZDrawHelper::loadFullPathIcon(path);
    if (zrt::zcmc::support("StartPageFatTab"))
        return ZDrawHelper::loadIcon("StartPageFatTab_pro");
    return ZDrawHelper::loadIcon(isTabChecked() ? "StartPageFatTab-on" : "StartPageFatTab");
}

void ZDrovStartPageTabDelegate::updateTabStateIcon()
{
    emit iconChanged();
}

QSize ZDrovStartPageTabDelegate::sizeHint(const QString &text) const
{
    if (!ZDrovUtils::isTabBar2024Enabled() || !host())
        return minimumSizeHint(text);
    return {tabMetric(host(), ZDrovStyle::PM_DrovTabMaxWidth, text),
            tabMetric(host(), ZDrovStyle::PM_DrovTabBodyHeight, text)};
}

QSize ZDrovStartPageTabDelegate::minimumSizeHint(const QString &text) const
{
    if (ZDrovUtils::isTabBar2024Enabled() && host())
        return {tabMetric(host(), ZDrovStyle::PM_DrovTabMinWidth, text),
                tabMetric(host(), ZDrovStyle::PM_DrovTabBodyHeight, text)};

    const QStyle *style = host() ? host()->style() : QApplication::style();
    const QSize size(classicWidth(text), ZDrovStyle::pixelMetric(style, ZDrovStyle::PM_DrovTabBodyHeight));
    return ZDrovUtils::usingFatTabBar() ? size.grownBy(ZDrovStyle::marginsMetric(style, ZDrovStyle::MM_DrovTabBar))
                                        : size;
}

int ZDrovStartPageTabDelegate::classicWidth(const QString &text) const
{
    const ZDrovStartup *startup = drovApp->startupInfo();
    if (startup->isIndependentMode()) {
        const bool withIcon = zrt::zcmc::support("UseResourcePDFOnly")
                              || startup->getIndependentAppType() == ZDrovStartup::IndependentAppType::None;
        const QFontMetrics metrics(host() ? host()->font() : QApplication::font());
        return metrics.horizontalAdvance(text) + ZLiteStyle::scaled(withIcon ? PaddingWithIcon : PaddingWithoutIcon);
    }

    const bool fat = ZDrovUtils::usingFatTabBar();
    const bool patched = ZDrovUtils::tabBar202308PatchEnabled();
    int width = ZLiteStyle::scaled(fat && !patched ? FatWidth : SlimWidth);
    if (fat && patched && host())
        width = tabMetric(host(), iconOnly() ? ZDrovStyle::PM_DrovTabMinWidth : ZDrovStyle::PM_DrovTabMaxWidth, text);
    if (zrt::zcmc::support("CustomIconWidth"))
        width += ZLiteStyle::scaled(zrt::zcmc::intValue("CustomIconWidth", "drovFatTabPositiveOffset"));
    return width;
}

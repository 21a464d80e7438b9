/*
 * Decides which window effects are allowed, stores the choices in one settings group and loads the
 * content-transition add-on at a quiet moment. allowFeature() goes by the settings until a load
 * has been tried, and for content transitions by the add-on's presence afterwards. The blur switch
 * itself lives in the gaussianblur functions, and the styled background type is kept in step with
 * it.
 */
#include "zdrovaero.h"

#include "app/zdrovapplication.h"
#include "docpages/page/zdrovardopage.h"
#include "docpages/subpage/zdrovardosubpage.h"
#include "dozovov/plugin/zlibraries.h"
#include "dozovov/theme/gaussianblur.h"
#include "dozovov/theme/zdrawhelper.h"
#include "mainwindow/zdrovmainwindow.h"
#include "pages/model/zdrovsubpages.h"
#include "util/settings/zdrovsettings.h"
#include "zdrovcentralarea.h"

#include <algorithm>

namespace {

constexpr char SettingsGroup[] = "Application Settings/Aero";
constexpr char AddOnLibrary[] = "ztalvoranimation";
constexpr char AddOnFolder[] = "addons/ztalvor";

bool commonSetting(const char *key, bool defaultValue)
{
    return ZDrovCommonSettings().value(key, defaultValue).toBool();
}

bool isAddOnLoaded()
{
    return ZLibraries::getInstance()->item(AddOnLibrary) != nullptr;
}

bool isWaitingForFirstDocument(const ZDrovArdoPage *page)
{
    if (page->currentPageWidgetType() != ZDrovArdoPage::ClientWindow || !page->subPages())
        return false;
    const auto subPages = page->subPages()->subPageList();
    // The test for an empty list is needed because none_of() is true for one. A page waits only
    // when it has subpages and none of them is a document with an ID other than 0.
    return !subPages.isEmpty() && std::none_of(subPages.begin(), subPages.end(), [](ZDrovSubPage *subPage) {
        const auto *document = qobject_cast<ZDrovArdoSubPage *>(subPage);
        return document && document->getID() != 0;
    });
}

bool isBusy(const ZDrovMainWindow *window)
{
    if (window->isFakeHidden())
        return true;
    const ZDrovPage *page = window->centralArea()->currentPage();
    const auto *documentPage = qobject_cast<const ZDrovArdoPage *>(page);
    return (page && page->isLoading()) || (documentPage && isWaitingForFirstDocument(documentPage));
}

} // namespace

ZDrovAero::ZDrovAero(QObject *parent)
    : ZLiteAero(parent)
{
    setStyledBackgroundType(isGaussianBlurEffectEnabled() ? BlurredBackground : NoStyledBackground);
}

QVariant ZDrovAero::getSettingsValue(const QString &key, const QVariant &defaultValue) const
{
    ZDrovSettings settings;
    settings.beginGroup(SettingsGroup);
    return settings.value(key, defaultValue);
}

bool ZDrovAero::refreshSettingsValue(const QString &key, const QVariant &value)
{
    ZDrovSettings settings;
    settings.beginGroup(SettingsGroup);
    // The key is looked for first, because a missing key reads as an invalid value, which could
    // pass for equal. False tells the caller that nothing was written.
    if (settings.contains(key) && settings.value(key) == value)
        return false;
    settings.setValue(key, value);
    settings.sync();
    return true;
}

bool ZDrovAero::allowFeature(Feature feature) const
{
    // These settings are read once, so changing them needs a new start.
    static const bool contentTransition = commonSetting("SupportContentTransition", false);
    static const bool styledBackground = commonSetting("SupportStyledBackground", false);
    static const bool roundShadow = commonSetting("SupportWinRoundShadow", true);

    bool allowed = true;
    if (feature == ContentTransition)
        allowed = m_addOnLoadTried ? isAddOnLoaded() : contentTransition;
    else if (feature == StyledBackground)
        allowed = styledBackground;
    else if (feature == RoundShadow)
        allowed = roundShadow;
    // The base class can still refuse what is allowed here, but not the reverse.
    return allowed && ZLiteAero::allowFeature(feature);
}

void ZDrovAero::tryLoadContentTransitionSupporter()
{
    if (!drovApp || isAddOnLoaded() || !isSupportContentTransition())
        return;
    // Returning before m_addOnLoadTried is set leaves the way open for a later try. Without a
    // current window there is nothing to wait for.
    if (const ZDrovMainWindow *window = drovApp->currentDrovMainWindow(); window && isBusy(window))
        return;

    ZLibraries::getInstance()->load(AddOnLibrary, AddOnFolder);
    // Windows that were there before the add-on could not be connected to it, so they are
    // connected now. The flag is set only after this, so until then allowFeature() still answers
    // from the setting.
    if (isEnableContentTransition()) {
        for (QWidget *window : standaloneWindows())
            _setContentTransitionFeature(window, true);
    }
    m_addOnLoadTried = true;
}

void ZDrovAero::windowFeatureEnabled(QWidget *window, Feature feature, bool enabled)
{
    if (!window || feature != ContentTransition)
        return;
    const char *entry = enabled ? "setupConnection" : "removeConnection";
    // Nothing resolves while the add-on is not loaded, and the call is then left out. The add-on
    // gets the window's address as a plain number.
    if (auto *function = ZLibraries::getInstance()->resolve<void(qint64, int)>(AddOnLibrary, entry))
        function(reinterpret_cast<qint64>(window), ContentTransition);
}

bool ZDrovAero::isGaussianBlurEffectEnabled() const
{
    return gaussianblur::isGlobalGaussianBlurEnabled();
}

bool ZDrovAero::isGaussianBlurEffectActualEnabled() const
{
    return isGaussianBlurEffectEnabled() && ZDrawHelper::isGaussianBlurEffectAvailable() && isCompositionEnabled();
}

void ZDrovAero::setGaussianBlurEffectEnabled(bool enable)
{
    if (enable == isGaussianBlurEffectEnabled())
        return;
    // The switch and the background type must change together, as the constructor derives one from
    // the other.
    gaussianblur::setGlobalGaussianBlurEnabled(enable);
    setStyledBackgroundType(enable ? BlurredBackground : NoStyledBackground);
}

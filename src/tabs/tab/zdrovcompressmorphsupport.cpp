/*
 * Narrows a width by a morph value: 1 leaves it whole and 0 brings it to the style's minimum for
 * the page type. The two runs play that morph, or report completion at once where animation is
 * skipped.
 */
#include "zdrovcompressmorphsupport.h"

#include "dozovov/core/edition.h"
#include "zdrovtab_p.h"

namespace {

constexpr int CompressMs = 400;

/// The caller goes on from \a done, so it is called even when nothing is animated.
bool skipsAnimation(const std::function<void()> &done)
{
    if (!dozovov::isLowPerformanceMachine() || !ZDrovUtils::tabBar202310PatchEnabled())
        return false;
    if (done)
        done();
    return true;
}

} // namespace

ZDrovCompressMorphSupport::ZDrovCompressMorphSupport()
{
    if (tab::isRevisedFatDesign())
        addMorphProperty(compressMorphName(), RestsAtOne);
}

QString ZDrovCompressMorphSupport::compressMorphName()
{
    return QStringLiteral("compressMorph");
}

QSize ZDrovCompressMorphSupport::compressedSizeHint(const QSize &size, int pageType, QStyle *style) const
{
    if (!tab::isRevisedFatDesign())
        return size;
    ZDrovStyleTab option;
    option.pageType = pageType;
    const int spare = size.width() - ZDrovStyle::pixelMetric(style, ZDrovStyle::PM_DrovTabMinWidth, &option);
    // A width already at or under the minimum is kept, since a negative spare would widen it.
    if (spare <= 0)
        return size;
    // A width of 200 with a minimum of 40 has 160 to spare; at a morph value of 0.25 it becomes
    // 200 - 0.75 * 160 = 80.
    return {int(size.width() - (1.0 - morphValue(compressMorphName())) * spare), size.height()};
}

void ZDrovCompressMorphSupport::runCompressBackward(const std::function<void()> &done)
{
    if (!skipsAnimation(done))
        runMorphBackward(compressMorphName(), ZMorphOption(CompressMs, QEasingCurve::InSine, true, done));
}

void ZDrovCompressMorphSupport::runCompressForward(const std::function<void()> &done)
{
    if (!skipsAnimation(done))
        runMorphForward(compressMorphName(), ZMorphOption(CompressMs, QEasingCurve::OutSine, true, done));
}

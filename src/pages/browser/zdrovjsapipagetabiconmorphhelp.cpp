/*
 * Rotates a tab's loading icon by running one morph from 0 to 1 in repeated rounds of 1000 ms. The
 * end of each round starts the next until MaxRounds is reached or the running flag is cleared.
 * Progress updates repaint the visible tab, and paintLoadingIcon turns the current morph value
 * into an angle.
 */
#include "zdrovjsapipagetabiconmorphhelp.h"

#include "dozovov/theme/zdrawhelper.h"
#include "style/metrics/zdrovstyle.h"
#include "style/metrics/zdrovstyleoptions.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QTransform>
#include <QWidget>

namespace {

constexpr int RoundMs = 1000;
constexpr double FullTurn = 360.0;

} // namespace

ZDrovJsapiPageTabIconMorphHelp::ZDrovJsapiPageTabIconMorphHelp(QObject *parent, QWidget *tab)
    : QObject(parent)
    , m_tab(tab)
{
    addMorphProperty(LoadingMorph, RestsAtOne);
}

ZDrovJsapiPageTabIconMorphHelp::~ZDrovJsapiPageTabIconMorphHelp()
{
    // Cleared before the morph is stopped, so that an end event cannot start another round on an
    // object that is being destroyed.
    m_running = false;
    if (isMorphRunning(LoadingMorph)) {
        m_rounds = 0;
        stopMorph(LoadingMorph, false);
    }
    removeMorphProperty(LoadingMorph);
}

void ZDrovJsapiPageTabIconMorphHelp::runRound()
{
    runMorphForward(LoadingMorph, ZMorphOption(RoundMs, QEasingCurve::Linear, false));
}

void ZDrovJsapiPageTabIconMorphHelp::startLoadingMorph()
{
    if (m_running)
        return;
    m_running = true;
    // From 0: a morph that rests at one would otherwise have nothing left to run.
    forceMorphProgress(LoadingMorph, 0.0);
    runRound();
}

void ZDrovJsapiPageTabIconMorphHelp::stopLoadingMorph()
{
    // Must precede stopMorph, since morphEndEvent starts a new round for as long as this flag is
    // set.
    m_running = false;
    m_rounds = 0;
    stopMorph(LoadingMorph, false);
}

void ZDrovJsapiPageTabIconMorphHelp::updateForMorphing(const QStringList &names)
{
    if (names.contains(LoadingMorph) && m_tab && m_tab->isVisible())
        m_tab->update();
}

void ZDrovJsapiPageTabIconMorphHelp::morphEndEvent(const QString &name, bool)
{
    if (!m_running || name != LoadingMorph)
        return;
    // Counted before the comparison, so exactly MaxRounds rounds run.
    if (++m_rounds >= MaxRounds) {
        m_rounds = 0;
        return;
    }
    forceMorphProgress(LoadingMorph, 0.0);
    runRound();
}

void ZDrovJsapiPageTabIconMorphHelp::paintLoadingIcon(QPainter *painter, ZDrovStyleTab *option, QWidget *widget)
{
    if (!painter || !option || !widget || !qApp)
        return;
    QStyle *style = widget->style() ? widget->style() : QApplication::style();
    if (!style)
        return;
    const QRect rect = style->subElementRect(ZDrovStyle::SE_DrovTabIcon, option, widget);
    if (!rect.isValid())
        return;
    const QIcon icon = ZDrawHelper::loadIcon("Tab_Loading", this, -1);
    if (icon.isNull())
        return;
    // A morph value of 0.25 gives 90 degrees. At 0 the icon is painted without touching the
    // painter's state.
    const double angle = morphValue(LoadingMorph) * FullTurn;
    const bool rotated = angle != 0.0;
    const QTransform keptTransform = painter->transform();
    const bool keptAntialiasing = painter->testRenderHint(QPainter::Antialiasing);
    if (rotated) {
        // QRect::center() rounds down for even sizes: with left 10 and width 16 it gives 17, and
        // the added 1 makes 18, the true middle. Without it the icon would wobble as it turns.
        const QPointF centre(rect.center().x() + (1 - rect.width() % 2), rect.center().y() + (1 - rect.height() % 2));
        QTransform turn;
        turn.translate(centre.x(), centre.y());
        turn.rotate(angle, Qt::ZAxis);
        turn.translate(-centre.x(), -centre.y());
        painter->setTransform(turn, false);
        painter->setRenderHint(QPainter::Antialiasing, true);
    }
    icon.paint(painter, rect, Qt::AlignCenter, QIcon::Normal, QIcon::Off);
    if (rotated) {
        // The turn replaced the painter's transform, so the old one must return or whatever is
        // painted next would be rotated as well.
        painter->setTransform(keptTransform);
        painter->setRenderHint(QPainter::Antialiasing, keptAntialiasing);
    }
}

/*
 * Moves a widget, or a layout item with its widget, in a straight line from its present geometry
 * to a given one. Both start() forms feed slide(), which stores the ends and runs a morph; each
 * step interpolates between them, and the end places the target and emits finished().
 */
#include "zdrovtabanim.h"

#include "dozovov/morph/zmorphhelpfunc.h"

#include <QLayoutItem>
#include <QWidget>

namespace {
constexpr char GeometryMorph[] = "geom";
constexpr int SlideMs = 200;
} // namespace

ZDrovTabAnim::ZDrovTabAnim(QObject *parent)
    : QObject(parent)
{
    addMorphProperty(GeometryMorph, RestsAtZero);
}

void ZDrovTabAnim::start(QLayoutItem *item, const QRect &to)
{
    slide(item->widget(), item, item->geometry(), to);
}

void ZDrovTabAnim::start(QWidget *widget, const QRect &to)
{
    slide(widget, nullptr, widget->geometry(), to);
}

void ZDrovTabAnim::slide(QWidget *widget, QLayoutItem *item, const QRect &from, const QRect &to)
{
    // The old run is stopped before its ends are overwritten, so it cannot place the new widget.
    stop();
    m_widget = widget;
    m_item = item;
    m_from = from;
    m_to = to;
    // A morph stays at the end of its last run, so each slide runs the whole way again.
    runMorphForward(GeometryMorph, {SlideMs, QEasingCurve::Linear, true});
}

void ZDrovTabAnim::stop()
{
    stopMorph(GeometryMorph, false);
}

void ZDrovTabAnim::place(const QRect &rect)
{
    if (m_item)
        m_item->setGeometry(rect);
    else
        m_widget->setGeometry(rect);
}

void ZDrovTabAnim::updateForMorphing(const QStringList &)
{
    if (m_widget)
        place(ZMorphHelpFunc::interpolate(m_from, m_to, morphValue(GeometryMorph)));
}

void ZDrovTabAnim::morphEndEvent(const QString &, bool)
{
    if (!m_widget)
        return;
    // The exact target is set before finished() goes out, so receivers find the geometry in its
    // final state.
    place(m_to);
    if (m_autoDelete)
        deleteLater();
    emit finished();
}

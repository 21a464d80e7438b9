/*
 * Wraps a progress bar of fixed size in a row of its own, takes whole percents from 0 to 100 and
 * hands them straight to the bar.
 */
#include "zprogresswidget.h"

#include "dozovov/theme/zlitestyle.h"

#include <QBoxLayout>
#include <QProgressBar>

namespace {

// At a density of 1.5, 304 stays 304; from 2.0 on it is scaled and any fraction cut.
int pixels(double length)
{
    // As the dialog it sits in, it follows the display scale only from twice the base density.
    return int(ZLiteStyle::dpi() >= 2.0 ? ZLiteStyle::dpiScaled(length) : length);
}

} // namespace

ZProgressWidget::ZProgressWidget(QWidget *parent)
    : QWidget(parent)
    , m_bar(new QProgressBar(this))
{
    m_bar->setRange(0, 100);
    m_bar->setTextVisible(false);
    m_bar->setFixedSize(pixels(304), pixels(8));
    m_bar->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_bar->setStyleSheet(QStringLiteral("QProgressBar{border: none;  text-align: center;background: #F0F0F0; "
                                        "border-radius:%1px;} QProgressBar::chunk {background: #5087E5; "
                                        "border-radius:%1px;} ")
                             .arg(pixels(4)));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(pixels(2));
    row->addWidget(m_bar);
    setFixedSize(pixels(304), pixels(16));
}

void ZProgressWidget::setValue(int percent)
{
    // QProgressBar ignores a value outside its range and keeps the last one, so 101 changes
    // nothing.
    m_bar->setValue(percent);
}

int ZProgressWidget::value() const
{
    // Is -1 until a first value is set.
    return m_bar->value();
}

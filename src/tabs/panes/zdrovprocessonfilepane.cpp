#include "zdrovprocessonfilepane.h"

#include "dozovov/theme/zdrawhelper.h"
#include "dozovov/theme/zlitestyle.h"
#include "dozovov/widgets/zliteclickablelabel.h"
#include "pages/model/zdrovsubpage.h"
#include "util/widgets/zautowraplabel.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

constexpr QSize IconSize(16, 16);
constexpr QMargins PaneMargins(15, 8, 18, 0);
constexpr QMargins NameRowMargins(0, 4, 0, 8);
constexpr QMargins SourceRowMargins(0, 5, 0, 8);
constexpr int RowSpacing = 6;
const QColor NameColor(102, 102, 102);

QLabel *iconLabel(QWidget *parent, const char *icon, const QSize &size)
{
    auto *label = new QLabel(parent);
    label->setFixedSize(size);
    label->setPixmap(ZDrawHelper::loadIcon(icon, parent).pixmap(size));
    return label;
}

QHBoxLayout *row(const QMargins &margins)
{
    auto *layout = new QHBoxLayout;
    layout->setContentsMargins(ZLiteStyle::dpiScaledMargins(margins));
    layout->setSpacing(ZLiteStyle::scaled(RowSpacing));
    return layout;
}

} // namespace

ZDrovProcessonFilePane::ZDrovProcessonFilePane(QWidget *parent)
    : QWidget(parent)
    , m_iconSize(ZLiteStyle::dpiScaledSize(IconSize))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(ZLiteStyle::dpiScaledMargins(PaneMargins));
    layout->setSpacing(0);

    m_docIconLabel = iconLabel(this, "doc_zd", m_iconSize);
    // Both texts are the page's, shown as they are.
    m_fileNameLabel = new ZAutoWrapLabel(this);
    m_fileNameLabel->setTextFormat(Qt::PlainText);
    QPalette palette = m_fileNameLabel->palette();
    palette.setColor(QPalette::WindowText, NameColor);
    m_fileNameLabel->setPalette(palette);
    QHBoxLayout *nameRow = row(NameRowMargins);
    nameRow->addWidget(m_docIconLabel);
    nameRow->addWidget(m_fileNameLabel);
    layout->addLayout(nameRow);

    m_locationIconLabel = iconLabel(this, "Tab_CloudFileCloud", m_iconSize);
    m_sourceLabel = new ZLiteClickableLabel(this);
    m_sourceLabel->setTextFormat(Qt::PlainText);
    m_sourceLabel->setUnderlineMode(ZLiteClickableLabel::StyleOnHover);
    QHBoxLayout *sourceRow = row(SourceRowMargins);
    sourceRow->addWidget(m_locationIconLabel);
    sourceRow->addWidget(m_sourceLabel);
    layout->addLayout(sourceRow);
}

void ZDrovProcessonFilePane::setSubPage(ZDrovSubPage *subPage)
{
    m_subPage = subPage;
}

ZDrovSubPage *ZDrovProcessonFilePane::subPage() const
{
    return m_subPage;
}

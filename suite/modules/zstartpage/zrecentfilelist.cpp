#include "zrecentfilelist.h"

#include "dozovov/theme/zdrawhelper.h"
#include "dozovov/theme/zlitestyle.h"

#include <QDir>
#include <QKeyEvent>
#include <QPainter>
#include <QStringListModel>
#include <QStyledItemDelegate>

namespace {

constexpr char RowClass[] = "ZRecentFileList-Row";
constexpr char NoteClass[] = "ZRecentFileList-Note";
constexpr int RowHeight = 44;
constexpr int IconSize = 24;
constexpr int Gap = 12;

QString shortFolder(const QFileInfo &file)
{
    const QString folder = file.path();
    const QString home = QDir::homePath();
    return (folder + '/').startsWith(home + '/') ? '~' + folder.mid(home.size()) : folder;
}

void drawLine(QPainter *painter, const QRect &rect, const QString &text, const char *themeClass,
              Qt::Alignment alignment, const QStyleOption &option)
{
    ZDrawHelper::drawText(painter, rect, text, alignment | Qt::AlignVCenter | Qt::TextSingleLine,
                          ZDrawHelper::getFontFromTheme(themeClass, "text"), themeClass, &option, Qt::ElideMiddle);
}

class RowDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const override
    {
        return {0, ZLiteStyle::scaled(RowHeight)};
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const QFileInfo file(index.data().toString());
        const int gap = ZLiteStyle::scaled(Gap);
        const int side = ZLiteStyle::scaled(IconSize);
        ZDrawHelper::drawBackGround(painter, option.rect, RowClass, &option);

        QRect rest = option.rect.adjusted(gap, 0, -gap, 0);
        ZDrawHelper::loadFileIconBySuffix(file.suffix())
            .paint(painter, QRect(rest.left(), rest.center().y() - side / 2 + 1, side, side));
        rest.setLeft(rest.left() + side + gap);
        const int half = (rest.width() + gap) / 2;
        drawLine(painter, rest.adjusted(0, 0, -half, 0), file.fileName(), RowClass, Qt::AlignLeft, option);
        drawLine(painter, rest.adjusted(half, 0, 0, 0), shortFolder(file), NoteClass, Qt::AlignRight, option);
    }
};

} // namespace

ZRecentFileList::ZRecentFileList(QWidget *parent)
    : QListView(parent)
    , m_paths(new QStringListModel(this))
{
    setModel(m_paths);
    setItemDelegate(new RowDelegate(this));
    setAccessibleName(tr("Recent files"));
    setFrameShape(NoFrame);
    setEditTriggers(NoEditTriggers);
    setSelectionMode(NoSelection);
    setFocusPolicy(Qt::TabFocus);
    setUniformItemSizes(true);
    setVerticalScrollMode(ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->setAutoFillBackground(false);
    viewport()->setAttribute(Qt::WA_Hover);
    connect(this, &QListView::clicked, this, &ZRecentFileList::choose);
}

void ZRecentFileList::setFiles(const QStringList &paths)
{
    if (paths != m_paths->stringList())
        m_paths->setStringList(paths);
}

void ZRecentFileList::choose(const QModelIndex &index)
{
    if (index.isValid())
        emit fileChosen(index.data().toString());
}

void ZRecentFileList::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        choose(currentIndex());
    else
        QListView::keyPressEvent(event);
}

void ZRecentFileList::paintEvent(QPaintEvent *event)
{
    if (m_paths->rowCount() > 0) {
        QListView::paintEvent(event);
        return;
    }
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(viewport());
    const QRect area(0, 0, viewport()->width(), qMin(viewport()->height(), 4 * ZLiteStyle::scaled(RowHeight)));
    ZDrawHelper::drawBackGround(&painter, area, "ZRecentFileList-Empty", &option);
    drawLine(&painter, area, tr("Files that you open will be listed here."), NoteClass, Qt::AlignHCenter, option);
}

/*
 * Shows records as rows painted by a delegate, over a string model that holds just their paths.
 * The model supplies row count, current row and accessible text, while the delegate looks up the
 * full record by row number; so the records and the model must keep the same order and length,
 * which setFiles() sees to. Clicks and Enter meet in choose(), which emits the record. With no
 * rows the list paints a hint itself, but only after setFiles() has run once.
 */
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
constexpr char EmptyClass[] = "ZRecentFileList-Empty";
constexpr int RowHeight = 44;
constexpr int IconSize = 24;
constexpr int Gap = 12;

// Shortens the home folder to a tilde. With home /home/u, /home/u/docs becomes ~/docs and /home/u
// itself becomes ~. The slash added to both sides keeps /home/u2 from matching.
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

// Paints a row from the list's record, not from the model's text, so it works only as the delegate
// of the list it was made for.
class RowDelegate : public QStyledItemDelegate
{
public:
    explicit RowDelegate(ZRecentFileList *list)
        : QStyledItemDelegate(list)
        , m_list(list)
    {
    }

    QSize sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const override
    {
        // Width 0 is enough, as a top-to-bottom list stretches its rows to the viewport.
        return {0, ZLiteStyle::scaled(RowHeight)};
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const RecordInfo &record = m_list->record(index.row());
        const QFileInfo file(record.filePath);
        // A cloud document's copy lies in the cache under its file's id: its own name and the cloud say what it is.
        const bool inCloud = !record.fileId.isEmpty();
        // A cloud record without a display name falls back to the name of its file.
        const QString name = inCloud && !record.displayName.isEmpty() ? record.displayName : file.fileName();
        const QString place = inCloud ? ZRecentFileList::tr("In the cloud") : shortFolder(file);
        const int gap = ZLiteStyle::scaled(Gap);
        const int side = ZLiteStyle::scaled(IconSize);
        ZDrawHelper::drawBackGround(painter, option.rect, RowClass, &option);

        QRect rest = option.rect.adjusted(gap, 0, -gap, 0);
        // The 1 makes up for QRect::center() rounding down: in a row 44 high, starting at 0, the
        // centre is 21, so an icon of 24 starts at 10 and leaves 10 below.
        ZDrawHelper::loadFileIconBySuffix(QFileInfo(name).suffix())
            .paint(painter, QRect(rest.left(), rest.center().y() - side / 2 + 1, side, side));
        rest.setLeft(rest.left() + side + gap);
        // Name and place get equal halves with one gap between them. For a width of 400 and a gap
        // of 12, half is 206: the name takes the first 194, the place the last 194.
        const int half = (rest.width() + gap) / 2;
        drawLine(painter, rest.adjusted(0, 0, -half, 0), name, RowClass, Qt::AlignLeft, option);
        drawLine(painter, rest.adjusted(half, 0, 0, 0), place, NoteClass, Qt::AlignRight, option);
    }

private:
    ZRecentFileList *const m_list;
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
    // The current row still moves with the arrow keys, and that is the row Enter chooses.
    setSelectionMode(NoSelection);
    setFocusPolicy(Qt::TabFocus);
    // Holds because sizeHint() is the same for each row; rows of differing height would be laid
    // out wrongly.
    setUniformItemSizes(true);
    setVerticalScrollMode(ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->setAutoFillBackground(false);
    viewport()->setAttribute(Qt::WA_Hover);
    connect(this, &QListView::clicked, this, &ZRecentFileList::choose);
}

void ZRecentFileList::setFiles(const RecordInfoList &records)
{
    QStringList paths;
    for (const RecordInfo &record : records)
        paths << record.filePath;
    // Equal paths leave the model alone, since a reset would lose the current row and the scroll
    // position. A repaint is still needed: names or ids may differ, and a first, empty list must
    // bring up the hint.
    const bool sameRows = paths == m_paths->stringList();
    m_records = records;
    m_listed = true;
    // An empty list shows its hint in place of rows; a screen reader reads the same words as the keys reach it.
    setAccessibleDescription(paths.isEmpty() ? emptyHint() : QString());
    if (!sameRows)
        m_paths->setStringList(paths);
    else
        viewport()->update();
}

QString ZRecentFileList::emptyHint()
{
    return tr("Files that you open will be listed here.");
}

void ZRecentFileList::choose(const QModelIndex &index)
{
    // Enter without a current row arrives here with an invalid index and does nothing.
    if (index.isValid() && index.row() < m_records.size())
        emit fileChosen(m_records.at(index.row()));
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
    if (!m_listed)
        return;
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(viewport());
    // The hint's panel is at most four rows high: unscaled, a viewport of 600 gives 176, one of
    // 120 gives 120.
    const QRect area(0, 0, viewport()->width(), qMin(viewport()->height(), 4 * ZLiteStyle::scaled(RowHeight)));
    ZDrawHelper::drawBackGround(&painter, area, EmptyClass, &option);
    // The list keeps its place in the order of Tab, where a screen reader reads the hint: the ring says the keys are
    // here.
    ZDrawHelper::drawFocusBorder(&painter, area, EmptyClass, &option, ZDrawHelper::RoundAll,
                                 ZLiteStyle::scaled(ZDrawHelper::getHintFromTheme(EmptyClass, "radius")));
    drawLine(&painter, area, emptyHint(), NoteClass, Qt::AlignHCenter, option);
}

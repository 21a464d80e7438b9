#include "localfiledialog.h"

#include "dozovov/theme/zdrawhelper.h"
#include "dozovov/widgets/fixedfiledialog.h"

#include <QFileSystemModel>
#include <QStandardPaths>
#include <QStyledItemDelegate>
#include <QTreeView>

namespace {

constexpr QSize DialogSize(900, 560);

/// From "label(patterns)|patterns|..." to Qt's form.
QStringList nameFiltersOf(const QString &filter)
{
    const QStringList fields = filter.split('|');
    QStringList filters;
    for (int i = 0; i + 1 < fields.size(); i += 2) {
        QStringList patterns = fields[i + 1].split(QRegularExpression("[; ]"), Qt::SkipEmptyParts);
        patterns.replaceInStrings("*.*", "*");
        filters << QString("%1 (%2)").arg(fields[i].section('(', 0, 0).trimmed(), patterns.join(' '));
    }
    return filters;
}

/// The suite's own pictures for documents, as in its tabs. They are drawn in, rather than given by a proxy model: the
/// dialog then selects every file of a typed list of quoted names, which it does not do through a proxy, and so opens
/// them all.
class DocumentIcons : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        const auto *files = qobject_cast<const QFileSystemModel *>(index.model());
        if (!files || index.column() != 0 || files->isDir(index))
            return;
        option->icon = ZDrawHelper::loadFileIconBySuffix(files->fileInfo(index).suffix());
        option->features |= QStyleOptionViewItem::HasDecoration;
    }
};

} // namespace

LocalFileDialog::LocalFileDialog(QWidget *parent, const ZCfdInputBoxBase::TextMap &arguments, bool chooseExisting)
    : QFileDialog(parent, arguments["Title"])
{
    setOption(HideNameFilterDetails);
    dozovov::fixFileDialog(*this, DialogSize);
    // There are no widgets when the desktop supplies the dialog.
    if (findChild<QTreeView *>())
        setItemDelegate(new DocumentIcons(this));

    const QStringList folders = {arguments["InitialDir"],
                                 QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation), QDir::homePath()};
    const auto existing =
        std::find_if(folders.begin(), folders.end(), [](const QString &folder) { return QFileInfo(folder).isDir(); });
    if (existing != folders.end())
        setDirectory(*existing);

    const QStringList filters = nameFiltersOf(arguments["Filter"]);
    setNameFilters(filters);
    selectNameFilter(filters.value(arguments["Index"].toInt() - 1, filters.value(0)));

    if (chooseExisting)
        setFileMode(arguments["AllowMultiSel"] == "0" ? ExistingFile : ExistingFiles);
    else
        setUpSaving(arguments);
}

void LocalFileDialog::setUpSaving(const ZCfdInputBoxBase::TextMap &arguments)
{
    setAcceptMode(AcceptSave);
    setOption(DontConfirmOverwrite, arguments["IsConfirmOverwrite"] == "0");
    setDefaultSuffix(arguments["DefaultExt"]);
    selectFile(arguments["InitialName"]);
}

void LocalFileDialog::accept()
{
    if (m_missingFileHandler && acceptMode() == AcceptOpen) {
        for (const QString &path : selectedFiles()) {
            if (QFileInfo::exists(path))
                continue;
            if (m_missingFileHandler(this, winId(), path) == ZCfdInputBoxBase::ViewBackup)
                reject();
            return;
        }
    }
    QFileDialog::accept();
}

/*
 * Sets up Qt's file dialog from the shell's text arguments, for opening or for saving. The
 * constructor picks the folder and the filter, then the mode. When files to open are accepted,
 * accept() lets the handler deal with the first missing one before Qt can show its own message.
 */
#include "localfiledialog.h"

#include "dozovov/core/zfilefilter.h"
#include "dozovov/widgets/fixedfiledialog.h"
#include "dozovov/widgets/suitefileicons.h"

#include <QStandardPaths>

namespace {

constexpr QSize DialogSize(900, 560);

} // namespace

LocalFileDialog::LocalFileDialog(QWidget *parent, const ZCfdInputBoxBase::TextMap &arguments, bool chooseExisting)
    : QFileDialog(parent, arguments["Title"])
{
    setOption(HideNameFilterDetails);
    dozovov::fixFileDialog(*this, DialogSize);
    SuiteFileIcons::showIn(*this);

    const QStringList folders = {arguments["InitialDir"],
                                 QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation), QDir::homePath()};
    // The first folder that exists wins: the one asked for, then Documents, then home.
    const auto existing =
        std::find_if(folders.begin(), folders.end(), [](const QString &folder) { return QFileInfo(folder).isDir(); });
    if (existing != folders.end())
        setDirectory(*existing);

    const QStringList filters = ZFileFilter::nameFilters(arguments["Filter"]);
    setNameFilters(filters);
    // "Index" counts from 1: "2" selects filters[1], while text that is no number gives -1 and
    // falls back to the first filter.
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
            // ViewBackup ends the dialog with no path chosen; another answer leaves it open for a
            // new choice.
            if (m_missingFileHandler(this, winId(), path) == ZCfdInputBoxBase::ViewBackup)
                reject();
            return;
        }
    }
    QFileDialog::accept();
}

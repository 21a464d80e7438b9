#pragma once

#include <QMap>
#include <QStringList>
#include <QWidget>

#include <functional>

/// One run of a file dialog, made by the module "zcloudfiledialog" through its entry "CreateCfdInputBoxProxy".
///
/// Arguments and results are texts, with "1" and "0" for flags. A filter alternates labels and pattern lists, all
/// joined by "|"; "Index" counts its rows from 1.
class ZCfdInputBoxBase
{
public:
    using TextMap = QMap<QString, QString>;
    /// Tells the user, over the dialog, that a chosen file does not exist, and returns the answer.
    using MissingFileHandler = std::function<int(const QObject *dialog, WId window, const QString &path)>;
    /// Tells the user that a feature needs the full installation.
    using FullPackageHandler = std::function<void(const QObject *dialog, WId window)>;

    /// The missing-file answer after which the backups are shown, once the dialog has gone.
    static constexpr int ViewBackup = 2;

    virtual ~ZCfdInputBoxBase() = default;

    /// The dialog writes into \a results while it runs.
    virtual void initialize(const TextMap &arguments, TextMap *results) = 0;
    virtual void setDialogPalette(const QPalette &palette) = 0;
    virtual void setFlag(bool flag) = 0;
    virtual void setShelllessMode(bool shellless) = 0;
    virtual void setMissingFileHandler(const MissingFileHandler &handler) = 0;
    virtual void setFullPackageHandler(const FullPackageHandler &handler) = 0;

    /// Runs modally and returns the chosen paths; none when the user cancels.
    virtual QStringList exec(QWidget *parent, bool chooseExisting) = 0;
    /// A value of the finished dialog.
    virtual QString value(const QString &key) const = 0;
};

#include "localfiledialog.h"

#include <QPointer>

namespace {

/// Local folders are all the places that this module has, so it has no results beyond the chosen paths.
class InputBox : public ZCfdInputBoxBase
{
public:
    void initialize(const TextMap &arguments, TextMap *) override { m_arguments = arguments; }
    void setDialogPalette(const QPalette &palette) override { m_palette = palette; }
    void setMissingFileHandler(const MissingFileHandler &handler) override { m_missingFileHandler = handler; }
    void setFullPackageHandler(const FullPackageHandler &) override {}
    void setFlag(bool) override {}
    void setShelllessMode(bool) override {}
    QString value(const QString &) const override { return {}; }

    QStringList exec(QWidget *parent, bool chooseExisting) override
    {
        // The parent may close while the dialog is up, and takes it along.
        const QPointer dialog = new LocalFileDialog(parent, m_arguments, chooseExisting);
        dialog->setPalette(m_palette);
        dialog->setMissingFileHandler(m_missingFileHandler);
        const bool accepted = dialog->exec() == QDialog::Accepted && dialog;
        const QStringList paths = accepted ? dialog->selectedFiles() : QStringList();
        delete dialog;
        return paths;
    }

private:
    TextMap m_arguments;
    QPalette m_palette;
    MissingFileHandler m_missingFileHandler;
};

} // namespace

extern "C" ZCfdInputBoxBase *CreateCfdInputBoxProxy()
{
    return new InputBox;
}

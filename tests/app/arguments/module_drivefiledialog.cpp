#include "app/filedialog/zcfdinputboxbase.h"

#include <QCoreApplication>

namespace {

/// Answers at once with one file of the online drive, named by the program's last argument.
class InputBox : public ZCfdInputBoxBase
{
public:
    void initialize(const TextMap &, TextMap *results) override
    {
        results->insert("ArdoDriveOnlineFileNames", QCoreApplication::arguments().last());
    }
    void setDialogPalette(const QPalette &) override {}
    void setFlag(bool) override {}
    void setShelllessMode(bool) override {}
    void setMissingFileHandler(const MissingFileHandler &) override {}
    void setFullPackageHandler(const FullPackageHandler &) override {}
    QStringList exec(QWidget *, bool) override { return {}; }
    QString value(const QString &) const override { return {}; }
};

} // namespace

extern "C" ZCfdInputBoxBase *CreateCfdInputBoxProxy()
{
    return new InputBox;
}

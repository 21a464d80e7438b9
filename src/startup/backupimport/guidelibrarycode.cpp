// The backup guide's way in, which its library exports for the shell.
#include "guidelibrary.h"

#include "zdrovconfigguiderdlg.h"

namespace {

class Code final : public IZDrovBackupGuide
{
public:
    bool runGuide(int mode, const QStringList &oldFolders) override
    {
        ZDrovConfigGuiderDlg guide(static_cast<ZDrovConfigGuiderDlg::Mode>(mode));
        guide.init(oldFolders);
        return guide.exec() == QDialog::Accepted;
    }
};

} // namespace

IZDrovBackupGuide *zdrovbackupguideCode()
{
    static Code code;
    return &code;
}

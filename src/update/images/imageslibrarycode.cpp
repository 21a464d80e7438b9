// The update pictures' way in, which their library exports for the shell.
#include "imageslibrary.h"

#include "zdrovcheckforupdateimgmgr.h"
#include "zdrovrightbottomimgmgr.h"

namespace {

class Code final : public IZDrovUpdateImages
{
public:
    void loadImages(QObject *parent, bool manualUpdateMode, const QString &newVersion) override
    {
        for (ZUpdateImgBaseMgr *manager : std::initializer_list<ZUpdateImgBaseMgr *>{
                 new ZDrovCheckForUpdateImgMgr(parent), new ZDrovRightBottomImgMgr(parent)}) {
            manager->setManualUpdateMode(manualUpdateMode);
            manager->loadConfig(newVersion);
        }
    }
};

} // namespace

IZDrovUpdateImages *zdrovupdateimagesCode()
{
    static Code code;
    return &code;
}

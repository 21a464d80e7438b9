// The new user's guides' way in, which their library exports for the shell.
#include "guidelibrary.h"

#include "zstartuppollingwindow.h"

namespace {

class Code final : public IZDrovNewUserGuide
{
public:
    void showCarousel(const QString &language) override
    {
        auto *carousel = new ZStartupPollingWindow(language, nullptr);
        carousel->startPollingImage();
        carousel->exec();
    }
};

} // namespace

IZDrovNewUserGuide *zdrovguideCode()
{
    static Code code;
    return &code;
}

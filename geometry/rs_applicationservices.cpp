// The installed application services and the stand-in used before the application installs its own.
#include "rs_applicationservices.h"

#include <atomic>

namespace {
class QuietApplicationServices : public RS_ApplicationServices {
public:
    void setAppWinUndoEnable(bool) override {}
    void setAppWinRedoEnable(bool) override {}
    void requestAppWinCreationRedraw() override {}
    void requestAppWinLayerInfos() override {}
    void requestAppWinPictureArrived() override {}
    bool getUseChinese() const override { return true; }
    std::string getDefaultFontPath() const override { return {}; }
};

QuietApplicationServices& quietApplicationServices()
{
    static QuietApplicationServices quiet;
    return quiet;
}

// Export threads may look the services up while the GUI thread installs them.
std::atomic<RS_ApplicationServices*> installedApplicationServices{nullptr};
} // namespace

void RS_ApplicationServices::install(RS_ApplicationServices* services) { installedApplicationServices.store(services); }

RS_ApplicationServices* RS_ApplicationServices::current()
{
    RS_ApplicationServices* services = installedApplicationServices.load();
    return services != nullptr ? services : &quietApplicationServices();
}

// Test double of the application services: installed while it lives; what a double does not observe goes on
// to the services it replaced, so doubles can be stacked.
#pragma once

#include <string>

#include "rs_applicationservices.h"

class TestApplicationServices : public RS_ApplicationServices {
public:
    TestApplicationServices() : previous(RS_ApplicationServices::current()) { RS_ApplicationServices::install(this); }
    ~TestApplicationServices() override { RS_ApplicationServices::install(previous); }

    void setAppWinUndoEnable(bool enable) override { previous->setAppWinUndoEnable(enable); }
    void setAppWinRedoEnable(bool enable) override { previous->setAppWinRedoEnable(enable); }
    void requestAppWinCreationRedraw() override { previous->requestAppWinCreationRedraw(); }
    void requestAppWinLayerInfos() override { previous->requestAppWinLayerInfos(); }
    void requestAppWinPictureArrived() override { previous->requestAppWinPictureArrived(); }
    bool getUseChinese() const override { return previous->getUseChinese(); }
    std::string getDefaultFontPath() const override { return previous->getDefaultFontPath(); }

private:
    RS_ApplicationServices* previous;
};

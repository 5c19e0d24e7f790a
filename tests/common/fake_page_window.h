// A stand-in main window for page tests: records every command the pages send and answers the read-outs
// from fields the test sets. Installed while it lives.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <ostream>
#include <vector>

#include "laserdevicebase.h"
#include "pagewindow.h"

// Plays the whole window for a page: the test sets public fields, the page reads them through the
// getters, and its commands end up as text in calls, in the order they came. Most commands do
// nothing more than that, so a field such as currentMode or selectedCount changes only when the
// test changes it. Commands with numbers or none go through record, which formats them, while
// those with a path build their line themselves. Starting a job and exporting the preview do more:
// the first runs onStart, the second fills the caller's buffers. The PrintTo functions at the end
// make a failed comparison of calls readable.
class FakePageWindow : public PageWindow {
public:
    // Runs once the fields below have their starting values, so a page that reaches the window
    // from here on reads proper defaults. The page under test is therefore built after the fake.
    FakePageWindow() { install(this); }
    // The body runs before the fields are destroyed, so the window is taken out while its answers
    // still exist. A page that may still call it should be gone by then.
    ~FakePageWindow() override { uninstall(this); }

    // Grows over the whole life of the fake and is not emptied by it. A test interested in one
    // step clears it first, or the lines from building the page are compared too.
    QStringList calls;
    bool mm = true;
    bool feedSec = true;
    // Null until a test sets it, and independent of devices: putting a device in that list does
    // not make it the current one.
    std::shared_ptr<LaserDeviceBase> device;
    QString thumbnail = LaserDeviceBase::unknownThumbnailPath();
    ProduceState produce;
    QList<int> lineCounts{0, 0, 0};
    int selectedCount = 0;
    bool loadResult = true;
    QList<double> machineCoord{0, 0, 0, 0};
    QList<double> storedCoord{0, 0, 0, 0};
    int machineState = -1;
    QList<std::shared_ptr<LaserDeviceBase>> devices;
    // What checkDeviceValid answers; with alert set a refusal is recorded as the alert.
    bool deviceOpen = true;
    // The job preview that onFileExportPosition appends, and its time.
    std::vector<float> jobPositions;
    // Appended as it stands, with no check that its length fits jobPositions; a test that sets one
    // keeps the other in step.
    std::vector<float> jobColours;
    long jobSeconds = 0;
    QPointF graphicCoord;
    // Not owned: the fake does not delete it, so the test keeps the menu alive for as long as a
    // page may ask for it.
    FluMenu* menuMain = nullptr;
    bool modeVisible = false;
    QList<QString> modeNames;
    int currentMode = 0;
    bool switchLaser = true;
    bool cameraButtonsVisible = false;
    // What the machine does when a job is started, such as refusing it at once.
    std::function<void()> onStart;

    bool canvasUnitMm() const override { return mm; }
    bool laserFeedUnitSec() const override { return feedSec; }
    std::shared_ptr<LaserDeviceBase> getCurrentDevice() const override { return device; }
    QString getDeviceThumbnailPath() const override { return thumbnail; }
    ProduceState getDeviceProduceState() const override { return produce; }
    QList<int> getDeviceFileLineCount() const override { return lineCounts; }
    int getSelectedEntityCount() const override { return selectedCount; }
    // Only logged. The number a page then reads still comes from selectedCount, which the test
    // sets before it lets the page react.
    void notifySelectEntity() override { record("notifySelectEntity"); }

    // Press and release give a line each, so a test can check that a button let go also ends its
    // movement, and in which order the two came.
    void onJogXPlusPressed() override { record("onJogXPlusPressed"); }
    void onJogXPlusReleased() override { record("onJogXPlusReleased"); }
    void onJogXMinusPressed() override { record("onJogXMinusPressed"); }
    void onJogXMinusReleased() override { record("onJogXMinusReleased"); }
    void onJogYPlusPressed() override { record("onJogYPlusPressed"); }
    void onJogYPlusReleased() override { record("onJogYPlusReleased"); }
    void onJogYMinusPressed() override { record("onJogYMinusPressed"); }
    void onJogYMinusReleased() override { record("onJogYMinusReleased"); }
    void onJogZPlusPressed() override { record("onJogZPlusPressed"); }
    void onJogZPlusReleased() override { record("onJogZPlusReleased"); }
    void onJogZMinusPressed() override { record("onJogZMinusPressed"); }
    void onJogZMinusReleased() override { record("onJogZMinusReleased"); }
    void onJogAPlusPressed() override { record("onJogAPlusPressed"); }
    void onJogAPlusReleased() override { record("onJogAPlusReleased"); }
    void onJogAMinusPressed() override { record("onJogAMinusPressed"); }
    void onJogAMinusReleased() override { record("onJogAMinusReleased"); }
    void onJogStopClicked() override { record("onJogStopClicked"); }
    // The value is part of the line: a step of 0.1 is logged as "onJogXYStepValueChanged(0.1)", so
    // a test compares text and not a rounded number.
    void onJogXYStepValueChanged(double step) override { record("onJogXYStepValueChanged", step); }
    void onJogZStepValueChanged(double step) override { record("onJogZStepValueChanged", step); }
    void onJogSpeedValueChanged(double feed) override { record("onJogSpeedValueChanged", feed); }

    void onDeviceMove() override { record("onDeviceMove"); }
    void onDeviceHomeClicked() override { record("onDeviceHomeClicked"); }
    void onDeviceFocusClicked() override { record("onDeviceFocusClicked"); }
    void onDlgConnectDevice() override { record("onDlgConnectDevice"); }

    void applyDeviceRect() override { record("applyDeviceRect"); }
    void applyDeviceMatrix() override { record("applyDeviceMatrix"); }
    void setPageRectInitedSize(double w, double h) override { record("setPageRectInitedSize", w, h); }
    void canvasMouseEnter() override { record("canvasMouseEnter"); }
    void canvasMouseLeave() override { record("canvasMouseLeave"); }
    void onZoomPan() override { record("onZoomPan"); }
    void onEditKillAllActions() override { record("onEditKillAllActions"); }
    void onModifyDeleteQuick() override { record("onModifyDeleteQuick"); }
    void onEditUndo() override { record("onEditUndo"); }
    void onEditRedo() override { record("onEditRedo"); }
    void onEditGroup() override { record("onEditGroup"); }
    void onEditUnGroup() override { record("onEditUnGroup"); }
    void onEditCopy() override { record("onEditCopy"); }
    void onEditPaste() override { record("onEditPaste"); }
    void onSelectAll() override { record("onSelectAll"); }
    void onModifyMoveOffset(double dx, double dy) override { record("onModifyMoveOffset", dx, dy); }
    void onModifyArray() override { record("onModifyArray"); }
    void onModifyArrayCircular() override { record("onModifyArrayCircular"); }
    void onModifyOffset() override { record("onModifyOffset"); }
    void onDrawCreation() override { record("onDrawCreation"); }
    bool loadFile(const QString& path) override
    {
        // The path is logged as it came and no file is opened, so it need not exist. loadResult
        // alone decides whether the page sees the load succeed, and a load that fails is logged in
        // the same way.
        calls << QStringLiteral("loadFile(%1)").arg(path);
        return loadResult;
    }

    QPointF getGraphicCoord() const override { return graphicCoord; }
    FluMenu* getMenuMain() const override { return menuMain; }
    void onFileSaveClicked() override { record("onFileSaveClicked"); }
    bool getDeviceModeVisible() const override { return modeVisible; }
    QList<QString> getDeviceModeNames() const override { return modeNames; }
    int getDeviceCurrentMode() const override { return currentMode; }
    bool getDeviceSwitchLaser() const override { return switchLaser; }
    bool getDeviceCameraButtonsVisible() const override { return cameraButtonsVisible; }
    // Logs the choice without following it: a page that reads the mode back gets the old
    // currentMode.
    void onDeviceModeIndexChanged(int index) override { record("onDeviceModeIndexChanged", index); }
    void onDrawLine() override { record("onDrawLine"); }
    void onDrawLineRectangle() override { record("onDrawLineRectangle"); }
    void onDrawEllipse() override { record("onDrawEllipse"); }
    void onDrawBezier() override { record("onDrawBezier"); }
    void onModifyRefPoint() override { record("onModifyRefPoint"); }
    // Written out here since record takes numbers only; the line has the same shape, such as
    // "onDrawImage(cat.png)".
    void onDrawImage(const QString& path) override { calls << QStringLiteral("onDrawImage(%1)").arg(path); }
    // A flag is logged as a number: true gives "onDrawText(1)" and false "onDrawText(0)". The
    // other commands with a bool follow the same rule.
    void onDrawText(bool checked) override { record("onDrawText", checked); }
    void onDrawClipart(bool checked) override { record("onDrawClipart", checked); }
    void setParamsWidgetDoneShow(bool show) override { record("setParamsWidgetDoneShow", show); }
    void onLayerActivate(int layer) override { record("onLayerActivate", layer); }
    void onDlgDeleteLayer(int layerId) override { record("onDlgDeleteLayer", layerId); }
    void onLayerPropertiesClicked(int layerId) override { record("onLayerPropertiesClicked", layerId); }
    void onMainLaserWorkflow() override { record("onMainLaserWorkflow"); }
    void setDeviceRect(double x, double y, double w, double h) override { record("setDeviceRect", x, y, w, h); }
    void setDeviceMatrix(double a, double b, double c, double d, double e, double f) override
    {
        record("setDeviceMatrix", a, b, c, d, e, f);
    }

    QList<double> getDeviceMachineCoord() const override { return machineCoord; }
    QList<double> getDeviceStoredCoord() const override { return storedCoord; }
    int getDeviceMachineState() const override { return machineState; }
    QList<std::shared_ptr<LaserDeviceBase>> getDeviceList() const override { return devices; }
    bool checkDeviceValid(bool alert) override
    {
        // Only a refusal with alert set leaves a line. A check that passes, or one made silently,
        // cannot be seen in calls.
        if (!deviceOpen && alert)
            record("alertNotConnected");
        return deviceOpen;
    }
    void onDeviceProduceStartClicked(const QString& path) override
    {
        // Logged before onStart runs, so commands the page sends in answer to onStart stand after
        // the start. onStart may be empty, and calling an empty std::function throws, hence the
        // test before the call.
        calls << QStringLiteral("onDeviceProduceStartClicked(%1)").arg(path);
        if (onStart)
            onStart();
    }
    void onDeviceProducePauseClicked() override { record("onDeviceProducePauseClicked"); }
    void onDeviceProduceResumeClicked() override { record("onDeviceProduceResumeClicked"); }
    void onDeviceProduceStopClicked() override { record("onDeviceProduceStopClicked"); }
    void onDeviceFrameClicked() override { record("onDeviceFrameClicked"); }
    void onDeviceAxisMoveLaserOnClicked(bool on) override { record("onDeviceAxisMoveLaserOnClicked", on); }
    void onDeviceSpindleStateChanged(bool on) override { record("onDeviceSpindleStateChanged", on); }
    void onDeviceActiveLaserClicked(bool on) override { record("onDeviceActiveLaserClicked", on); }
    void onFileExportGCodeClicked() override { record("onFileExportGCodeClicked"); }
    void onFileExportPosition(std::vector<float>* positions, std::vector<float>* colours, long* seconds) override
    {
        // Logged first and without arguments, since the three pointers are outputs. None of them
        // is checked for null, so the caller passes all three.
        record("onFileExportPosition");
        // Added behind what the caller already holds, while the time is overwritten. With six
        // floats in jobPositions, two exports into the same vector leave twelve, but the seconds
        // of one job.
        positions->insert(positions->end(), jobPositions.begin(), jobPositions.end());
        colours->insert(colours->end(), jobColours.begin(), jobColours.end());
        *seconds = jobSeconds;
    }
    // The numbers are logged as given; neither devices nor device is changed, so a page that reads
    // the device back finds its old origin.
    void modifyDeviceCutOrigin(int deviceIndex, int cutOrigin) override
    {
        record("modifyDeviceCutOrigin", deviceIndex, cutOrigin);
    }
    void modifyDeviceJobOrigin(int deviceIndex, int alignH, int alignV) override
    {
        record("modifyDeviceJobOrigin", deviceIndex, alignH, alignV);
    }

    // "name" or "name(a,b,…)" with the numbers in the shortest form ("0.1", "-10", "3000").
    template <typename... Numbers> void record(const char* name, Numbers... numbers)
    {
        // The fold below appends the numbers from left to right, so they keep the order of the
        // call. Each goes through double with 12 significant digits: 0.1 stays "0.1", while a
        // whole number of 13 digits such as 1000000000000 turns into "1e+12".
        QStringList args;
        (args << ... << QString::number(static_cast<double>(numbers), 'g', 12));
        // Without numbers the brackets are left out, so a test expects "onEditUndo" and not
        // "onEditUndo()". Two numbers give "onModifyMoveOffset(1,-10)", with no space after the
        // comma.
        calls << (args.isEmpty() ? QString::fromLatin1(name)
                                 : QStringLiteral("%1(%2)").arg(QLatin1String(name), args.join(QLatin1Char(','))));
    }
};

// Readable failures for the recorded calls.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }
// The calls are parted by a comma and a space and stand without quotes, as in
// {onModifyMoveOffset(1,0), onEditUndo}. Arguments have no space after their comma, which keeps
// the two apart. An empty list prints as {}.
inline void PrintTo(const QStringList& list, std::ostream* out)
{
    *out << '{' << list.join(QStringLiteral(", ")).toStdString() << '}';
}

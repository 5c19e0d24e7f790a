// What the device station needs of the drawing: the process and origins the canvas marks and the jobs are placed
// by, the current project's drawing, and the one worker that writes files.
#pragma once

#include "qc_exportrunner.h"
#include "rs.h"

class RS_Graphic;

class DeviceStationDrawing {
public:
    virtual ~DeviceStationDrawing() = default;

    // Through the drawing's tools, so that the canvas's origin mark follows.
    virtual void setProcessType(RS2::ProcessType type) = 0;
    virtual void setCutOrigin(int origin) = 0;
    // The drawing's number of the job-origin anchor.
    virtual void setJobOrigin(int origin) = 0;
    // The current project's drawing; null without one.
    virtual RS_Graphic* currentDrawing() const = 0;
    // Whether a file is being written now.
    virtual bool isWriting() const = 0;
    // Copies the job on this thread and writes it on the worker; false while another file is written.
    virtual bool startWriting(const QC_ExportRunner::Taker& take) = 0;
};

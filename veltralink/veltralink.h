// Public interface of the controller link library: link, port, parameter frames, manual control, status and job records.
// Every function returns 0 for success, 1 for failure and 2 for an out-of-range jog key; lengths are millimetres.
// Calls are serialised inside the library: each one runs to completion before the next starts.
#pragma once

#include "vtexport.h"

// Eight flags of the controller's status word, each 0 or 1.
struct structMachineStatus {
    int moving;   // bit 0
    int status1;  // bit 1
    int status2;  // bit 2
    int status9;  // bit 9
    int status10; // bit 10
    int status27; // bit 27
    int status26; // bit 26
    int status25; // bit 25
};

extern "C" {

// Link and port.
VT_API int VT_Open(int mode, int port, const char* address);
VT_API int VT_Close();
VT_API int VT_CheckUSBNums(unsigned short* count);
// size: bytes available at out; a serial number that does not fit fails and leaves out untouched.
VT_API int VT_GetUSBSerialNumber(int index, char* out, int size);
VT_API int VT_WritePort(unsigned char* data, unsigned long count);
VT_API int VT_ReadPort(void* buffer, unsigned long count);
VT_API int VT_EmptyUDPBuf();
VT_API int VT_SetQuitProcess(int quit);
VT_API int VT_GetQuitProcess(int& quit);
VT_API int VT_SetInfinity(int on);
// Keeps the link for the calling thread across many calls (a job from VT_StrtWFile to VT_wSetFileEnd): until the
// matching VT_ReleaseLink, calls from other threads wait. Holds nest; VT_ReleaseLink fails (1) on a thread that holds
// none. A thread must release what it holds before it ends.
VT_API int VT_HoldLink();
VT_API int VT_ReleaseLink();

// Parameter frames.
VT_API int VT_SendCommand(unsigned char* frame, long length);
VT_API int VT_ReadCommand(unsigned short parameter, unsigned char* value);
VT_API int VT_ReadCommand_New(unsigned short parameter, unsigned char* value);
VT_API int VT_Check();
VT_API int VT_ReadParam(unsigned short parameter, unsigned char* value);
VT_API int VT_ReadParam2(unsigned short parameter, unsigned char* value);
VT_API int VT_WriteParam(unsigned short parameter, unsigned char* value);

// Manual control and status.
VT_API int VT_StopProcess();
VT_API int VT_PauseProcess();
VT_API int VT_RestoreProcess();
VT_API int VT_HomeXY();
VT_API int VT_HomeZ();
VT_API int VT_HomeU();
VT_API int VT_FocusZ();
VT_API int VT_KeyDown(int key);
VT_API int VT_KeyUp(int key);
VT_API int VT_SetEngVel(double speed);
VT_API int VT_SetMinPower(unsigned short laser, double percent);
VT_API int VT_SetMaxPower(unsigned short laser, double percent);
VT_API int VT_ExSetMinPower(int both, double percent1, double percent2);
VT_API int VT_ExSetMaxPower(int both, double percent1, double percent2);
VT_API int VT_AxisMove(int axis, int mode, double position, double position2);
VT_API int VT_GetMachineStauts(structMachineStatus* status);
VT_API int VT_IsMove(int* moving);
VT_API int VT_GetAxisPos(int axis, double* position);
VT_API int VT_ReadProgress(double* progress);
VT_API int VT_GetDllVersion(char* buffer, int length);

// Job: start, moves, totals and end.
VT_API int VT_StrtWFile(const char* path);
VT_API int VT_wSetFileEnd();
VT_API int VT_wTotalXYLength();
VT_API int VT_wSetFileSum(unsigned long sum);
VT_API int VT_GetTotalXYLength(double& length);
VT_API int VT_SetRotateRatio(int enable, double ratio);
VT_API int VT_SetFirstMove();
VT_API int VT_wMoveTo(double x, double y);
VT_API int VT_wLineTo(double x, double y);

// Job frame and header records.
VT_API int VT_wSetRefPointMode(int mode);
VT_API int VT_wSetAbsProcess();
VT_API int VT_wStrtProcess();
VT_API int VT_wSetFeedRepeat(unsigned long count, double distance);
VT_API int VT_wSetProcessTopLeft(double x, double y);
VT_API int VT_wSetProcessBottomRight(double x, double y);
VT_API int VT_wSetProcessRepeat(unsigned short columns, unsigned short rows, double dx, double dy);
VT_API int VT_wArrayDir(int a, int b);
VT_API int VT_wSetDbHead();
VT_API int VT_wSetBlockEnd();
VT_API int VT_wSetUFileID(unsigned short id);

// Layer (parameter list) records.
VT_API int VT_wPListVel(int layer, double speed);
VT_API int VT_wPListMinP(int layer, int laser, double percent);
VT_API int VT_wPListMaxP(int layer, int laser, double percent);
VT_API int VT_wPListColor(int layer, long colour);
VT_API int VT_wPListMaxLayer(int count);
VT_API int VT_wPListWorkMode(int layer, int mode);
VT_API int VT_wSetPListMinPoint(int layer, double x, double y);
VT_API int VT_wSetPListMaxPoint(int layer, double x, double y);
VT_API int VT_wPListLaserOnOff(unsigned short layer, unsigned long on);
VT_API int VT_wPListFreq(unsigned short layer, unsigned short laser, double frequency);

// Layer settings records.
VT_API int VT_wSetWorkMode(int mode);
VT_API int VT_wSetLayerNum(int layer);
VT_API int VT_wSetLayerDevice(int device);
VT_API int VT_wSetLayerBlower(int on);
VT_API int VT_wSetLayerColor(unsigned char red, unsigned char green, unsigned char blue);
VT_API int VT_wEnLaserTube(int tube1, int tube2);
VT_API int VT_wEnExIO(int a, int b, int c, int d);
VT_API int VT_wXSignMap(int a, int b, int c);

// Speed and power records.
VT_API int VT_wSetEngVel(double speed);
VT_API int VT_wSetForceEngVel(double speed);
VT_API int VT_wSetAxisVel(double speed);
VT_API int VT_wSetAxisMoveSpeed(unsigned short axis, double speed);
VT_API int VT_wSetMinPower(unsigned short laser, double percent);
VT_API int VT_wSetMaxPower(unsigned short laser, double percent);
VT_API int VT_wSetThroughPower(unsigned short laser, double percent);
VT_API int VT_wSetImdPower(unsigned short laser, double percent);
VT_API int VT_wSetEndPower(unsigned short laser, double percent);
VT_API int VT_wLaserOn(double time);
VT_API int VT_wLaserOff(double time);
VT_API int VT_wLaserOn2(double time);
VT_API int VT_wLaserOff2(double time);
VT_API int VT_wSetLaserInterval(double interval);
VT_API int VT_wAddDelay(unsigned long delay);
VT_API int VT_ExwSetMinPower(int both, double percent1, double percent2);
VT_API int VT_ExwSetMaxPower(int both, double percent1, double percent2);
VT_API int VT_ExwSetImdPower(int both, double percent1, double percent2);
VT_API int VT_ExwSetEndPower(int both, double percent1, double percent2);

// Axis moves and arrays.
VT_API int VT_wAxisMove(int axis, int mode, double position, double position2);
VT_API int VT_wArrayStrt(int count);
VT_API int VT_wArrayRepeat(int columns, int rows, double dx, double dy);
VT_API int VT_wArrayAdd(double x, double y);
VT_API int VT_wArrayMirror(int a, int b, int c, int d);
VT_API int VT_wArrayMinPoint(double x, double y);
VT_API int VT_wArrayMaxPoint(double x, double y);
VT_API int VT_wArrayEnd();

} // extern "C"

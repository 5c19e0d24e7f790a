// The camera commands the pages drive.
#include "cameracommands.h"

CameraCommands::~CameraCommands() = default;

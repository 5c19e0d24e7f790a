// The light that reaches every face of the relief alike.
#pragma once

#include "light.h"

class AmbientLight : public Light {};

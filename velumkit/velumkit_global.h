// Export macro of the Velumkit shared library: only classes marked VELUMKIT_EXPORT are visible to the program.
#pragma once

#include <QtCore/qglobal.h>

#if defined(VELUMKIT_LIBRARY)
#define VELUMKIT_EXPORT Q_DECL_EXPORT
#else
#define VELUMKIT_EXPORT Q_DECL_IMPORT
#endif

#pragma once
// OpenGL ES 3.0 entry points (Mesa's libGLESv2 here, the system's on phones).
#include <GLES3/gl3.h>

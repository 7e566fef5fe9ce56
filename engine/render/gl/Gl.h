#pragma once
// OpenGL 3.3 core entry points. Mesa's libGL exports the core functions directly, so no
// loader is needed; everything used here also exists in OpenGL ES 3.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>

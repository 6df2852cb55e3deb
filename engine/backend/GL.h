#pragma once
// The OpenGL 3.3 core declarations for the backend's own .cpp files. The
// system libGL exports every core entry point, so they are called directly.
// Never include this from a header other code includes.
#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <GL/glcorearb.h>

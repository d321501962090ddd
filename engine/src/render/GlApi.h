// OpenGL for the renderer and the window: desktop GL 3.3 core through epoxy, or WebGL 2
// (GLES 3.0) in the browser, whose calls and enums are the subset the engine uses.
#pragma once

#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

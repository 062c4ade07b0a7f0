// The OpenGL API the renderer is written against: OpenGL 3.3 core on the desktop,
// OpenGL ES 3.0 / WebGL 2 in the browser. Only calls and shader features that both
// have are used; shader sources carry no version line of their own and get
// kGlslHeader in front.
#pragma once

#if defined(__EMSCRIPTEN__)
#include <GLES3/gl3.h>
namespace brim::gl {
inline constexpr const char* kGlslHeader = "#version 300 es\nprecision highp float;\n";
}
#else
#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <GL/glcorearb.h>
namespace brim::gl {
inline constexpr const char* kGlslHeader = "#version 330 core\n";
}
#endif

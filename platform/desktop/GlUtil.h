#pragma once
// Small OpenGL ES 3.0 helpers shared by the desktop renderers: shader programs and the
// texture uploads every pass needs. Call only with a current GL context.
#include <GLES3/gl3.h>

#include <cstdint>

namespace desk {

/// Compiles and links a GLSL ES 3.00 program; 0 (and an error line naming `name`) on failure.
GLuint BuildProgram(const char* name, const char* vertexSrc, const char* fragmentSrc);

/// New 2D texture with linear filtering and clamped edges; `pixels` may be null.
GLuint CreateTexture(int w, int h, GLenum internalFormat, GLenum format, const void* pixels);

}  // namespace desk

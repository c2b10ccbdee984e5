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

/// An off-screen target: a framebuffer with an RGBA8 colour and a depth renderbuffer.
struct RenderTarget {
    GLuint fbo = 0, color = 0, depth = 0;
    int w = 0, h = 0;
    /// (Re)makes it `w` x `h` with depth of `depthFormat` (a depth-stencil format attaches
    /// as both); false, and nothing held, when GL calls it incomplete. Leaves framebuffer 0
    /// bound.
    bool Create(int width, int height, GLenum depthFormat);
    void Release();
};

/// Forgets every pending GL error.
void ClearGlErrors();

}  // namespace desk

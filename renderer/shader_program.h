#pragma once
// A linked GL program with its uniform locations looked up once by name.

#include <map>
#include <string>

#include "renderer/gl.h"

namespace Renderer {

class ShaderProgram {
public:
    ShaderProgram() = default;
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;
    ~ShaderProgram();

    // Compiles and links without waiting for the outcome, which is taken at the first use: asking
    // each program in turn whether it compiled would wait on the driver once per program, where
    // the renderer's programs can all be compiling together before the first one is used. A failure
    // then logs the compiler's message under `name` and leaves the program empty (drawing with it
    // draws nothing).
    void Build(const std::string& name, const char* vertexSource, const char* fragmentSource);
    bool Valid() const;
    void Use() const;
    // -1 for a uniform the program does not have (GL then ignores the write).
    GLint Uniform(const char* uniformName);

private:
    // Takes the outcome of the build, once.
    void Settle() const;

    std::string name;
    // The linked program, and until its outcome is taken, its shaders (for the compiler's messages).
    mutable GLuint program = 0;
    mutable GLuint vertex = 0, fragment = 0;
    mutable bool settled = true;
    std::map<std::string, GLint, std::less<>> uniforms;  // looked up by the C text, no copy made
};

}  // namespace Renderer

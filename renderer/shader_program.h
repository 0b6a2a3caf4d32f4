#pragma once
// A linked GL program with its uniform locations looked up once by name.

#include <string>
#include <unordered_map>

#include "renderer/gl.h"

namespace Renderer {

class ShaderProgram {
public:
    ShaderProgram() = default;
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;
    ~ShaderProgram();

    // Compiles and links; on failure logs the compiler's message under `name` and returns
    // false, leaving the program empty (drawing with it then draws nothing).
    bool Build(const std::string& name, const char* vertexSource, const char* fragmentSource);
    bool Valid() const { return program != 0; }
    void Use() const { glUseProgram(program); }
    // -1 for a uniform the program does not have (GL then ignores the write).
    GLint Uniform(const char* uniformName);

private:
    GLuint program = 0;
    std::unordered_map<std::string, GLint> uniforms;
};

}  // namespace Renderer

/*
 * Compiles two shader stages, links them into a program and remembers where its uniforms are.
 * Build replaces the held program only after a successful link, and Uniform fills its table on
 * demand from that program. Compile and link errors go to the log with the name given to Build.
 */
#include "renderer/shader_program.h"

#include <string_view>
#include <vector>

#include "engine/log.h"

namespace Renderer {

namespace {

std::string InfoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    if (isProgram) {
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    } else {
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    }
    // The reported length includes the terminating zero. At least one byte is kept, so an empty
    // log still reads as an empty string.
    std::vector<char> text(static_cast<size_t>(std::max(length, 1)), '\0');
    if (isProgram) {
        glGetProgramInfoLog(object, length, nullptr, text.data());
    } else {
        glGetShaderInfoLog(object, length, nullptr, text.data());
    }
    return std::string(text.data());
}

// Returns 0 after logging a failure; otherwise the caller owns the shader and must delete it.
GLuint Compile(GLenum stage, const char* source, const std::string& name) {
    GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        const char* kind = stage == GL_VERTEX_SHADER ? "vertex" : "fragment";
        Engine::Log::Error("Shader " + name + " (" + kind + ") does not compile: " + InfoLog(shader, false));
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

ShaderProgram::~ShaderProgram() {
    if (program) glDeleteProgram(program);
}

bool ShaderProgram::Build(const std::string& name, const char* vertexSource, const char* fragmentSource) {
    GLuint vertex = Compile(GL_VERTEX_SHADER, vertexSource, name);
    GLuint fragment = Compile(GL_FRAGMENT_SHADER, fragmentSource, name);
    // Both stages are compiled before this check, so one attempt reports the errors of both.
    // Whichever stage did compile is released.
    if (!vertex || !fragment) {
        if (vertex) glDeleteShader(vertex);
        if (fragment) glDeleteShader(fragment);
        return false;
    }
    GLuint linked = glCreateProgram();
    glAttachShader(linked, vertex);
    glAttachShader(linked, fragment);
    glLinkProgram(linked);
    // GL keeps attached shaders until the program itself is deleted, so the program holds the last
    // claim on them.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(linked, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        Engine::Log::Error("Shader " + name + " does not link: " + InfoLog(linked, true));
        glDeleteProgram(linked);
        return false;
    }
    if (program) glDeleteProgram(program);
    program = linked;
    // Locations belong to one linked program and may differ in the next, so remembered ones,
    // including -1, are dropped.
    uniforms.clear();
    return true;
}

GLint ShaderProgram::Uniform(const char* uniformName) {
    auto it = uniforms.find(uniformName);
    if (it != uniforms.end()) return it->second;
    const GLint location = program ? glGetUniformLocation(program, uniformName) : -1;
    // A missing uniform is stored as -1 too, so GL is asked just once per name.
    uniforms.emplace(uniformName, location);
    return location;
}

}  // namespace Renderer

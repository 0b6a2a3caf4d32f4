/*
 * Compiles a vertex and a fragment shader into a GL program and remembers where its uniforms are.
 * Build only issues the GL calls and marks the outcome as open. Valid, Use and the first lookup of
 * a name in Uniform go through Settle, which reads the link status once. The handles are mutable
 * because that can happen inside a const call.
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
    // The reported length counts the closing zero and is 0 without a log; at least one char keeps
    // the result a valid empty string then.
    std::vector<char> text(static_cast<size_t>(std::max(length, 1)), '\0');
    if (isProgram) {
        glGetProgramInfoLog(object, length, nullptr, text.data());
    } else {
        glGetShaderInfoLog(object, length, nullptr, text.data());
    }
    return std::string(text.data());
}

GLuint Compile(GLenum stage, const char* source) {
    GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    return shader;
}

bool Compiled(GLuint shader) {
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    return ok == GL_TRUE;
}

}  // namespace

ShaderProgram::~ShaderProgram() {
    if (vertex) glDeleteShader(vertex);
    if (fragment) glDeleteShader(fragment);
    if (program) glDeleteProgram(program);
}

void ShaderProgram::Build(const std::string& programName, const char* vertexSource, const char* fragmentSource) {
    if (vertex) glDeleteShader(vertex);
    if (fragment) glDeleteShader(fragment);
    if (program) glDeleteProgram(program);
    name = programName;
    vertex = Compile(GL_VERTEX_SHADER, vertexSource);
    fragment = Compile(GL_FRAGMENT_SHADER, fragmentSource);
    program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    settled = false;
    // Locations belong to one linked program, so those of the old one must not outlive it.
    uniforms.clear();
}

void ShaderProgram::Settle() const {
    if (settled) return;
    settled = true;
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    // A stage that did not compile also makes the link fail, so one query covers a good build. The
    // stages are asked only after a failure, and the first bad one is logged.
    if (linked != GL_TRUE) {
        if (!Compiled(vertex)) {
            Engine::Log::Error("Shader " + name + " (vertex) does not compile: " + InfoLog(vertex, false));
        } else if (!Compiled(fragment)) {
            Engine::Log::Error("Shader " + name + " (fragment) does not compile: " + InfoLog(fragment, false));
        } else {
            Engine::Log::Error("Shader " + name + " does not link: " + InfoLog(program, true));
        }
        glDeleteProgram(program);
        program = 0;
    }
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    vertex = fragment = 0;
}

bool ShaderProgram::Valid() const {
    Settle();
    return program != 0;
}

void ShaderProgram::Use() const {
    Settle();
    glUseProgram(program);
}

GLint ShaderProgram::Uniform(const char* uniformName) {
    auto it = uniforms.find(uniformName);
    if (it != uniforms.end()) return it->second;
    // A missing name is stored as -1 too, so GL is asked once per name between builds.
    const GLint location = Valid() ? glGetUniformLocation(program, uniformName) : -1;
    uniforms.emplace(uniformName, location);
    return location;
}

}  // namespace Renderer

/*
 * Builds a GLSL program from two sources and sets its uniforms by name. Construction compiles both
 * stages and links them, throwing on failure, so a finished object holds a linked program.
 * Locations are looked up once and cached. The setters write to whichever program is in use, so
 * Use has to come before them.
 */
#include "Engine/Render/GlShader.h"

#include <algorithm>
#include <epoxy/gl.h>
#include <glm/gtc/type_ptr.hpp>
#include <stdexcept>
#include <vector>

namespace engine {
namespace {

GLuint Compile(GLenum kind, const char* source) {
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_FALSE) {
        GLint length = 0;
        glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
        // At least one zeroed character, so the log is a valid, possibly empty, C string even when
        // the driver reports length 0.
        std::vector<char> log(static_cast<std::size_t>(std::max(length, 1)));
        glGetShaderInfoLog(shader, length, nullptr, log.data());
        glDeleteShader(shader);
        throw std::runtime_error(std::string("shader does not compile: ") + log.data());
    }
    return shader;
}

} // namespace

GlShader::GlShader(const char* vertexSource, const char* fragmentSource) {
    const GLuint vertex = Compile(GL_VERTEX_SHADER, vertexSource);
    const GLuint fragment = Compile(GL_FRAGMENT_SHADER, fragmentSource);
    program_ = glCreateProgram();
    glAttachShader(program_, vertex);
    glAttachShader(program_, fragment);
    glLinkProgram(program_);
    // Still attached, the shaders are only marked here; OpenGL frees them together with the
    // program.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = 0;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (ok == GL_FALSE) {
        char log[1024] = {};
        glGetProgramInfoLog(program_, sizeof log, nullptr, log);
        // The destructor does not run when a constructor throws, so the program is deleted here.
        glDeleteProgram(program_);
        throw std::runtime_error(std::string("shader does not link: ") + log);
    }
}

GlShader::~GlShader() {
    glDeleteProgram(program_);
}

void GlShader::Use() const {
    glUseProgram(program_);
}

int GlShader::Location(const char* name) {
    auto it = locations_.find(name);
    if (it == locations_.end()) {
        // A name the program does not use gives -1, which is cached too; OpenGL silently ignores
        // writes to location -1.
        it = locations_.emplace(name, glGetUniformLocation(program_, name)).first;
    }
    return it->second;
}

// Also the overload for samplers, whose value is a texture unit number.
void GlShader::Set(const char* name, int value) {
    glUniform1i(Location(name), value);
}
void GlShader::Set(const char* name, float value) {
    glUniform1f(Location(name), value);
}
void GlShader::Set(const char* name, glm::vec2 value) {
    glUniform2fv(Location(name), 1, glm::value_ptr(value));
}
void GlShader::Set(const char* name, glm::vec3 value) {
    glUniform3fv(Location(name), 1, glm::value_ptr(value));
}
void GlShader::Set(const char* name, glm::vec4 value) {
    glUniform4fv(Location(name), 1, glm::value_ptr(value));
}
// glm stores matrices by column as OpenGL expects, so nothing is transposed here or in the mat4
// overload.
void GlShader::Set(const char* name, const glm::mat3& value) {
    glUniformMatrix3fv(Location(name), 1, GL_FALSE, glm::value_ptr(value));
}
void GlShader::Set(const char* name, const glm::mat4& value) {
    glUniformMatrix4fv(Location(name), 1, GL_FALSE, glm::value_ptr(value));
}

} // namespace engine

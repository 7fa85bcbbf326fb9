/*
 * Compiles two GLSL stages into one program and sends uniform values to it. The constructor leaves
 * the program name at zero if compiling or linking fails. Each setter goes through the location
 * cache and writes to whichever program is current, so Use must come before Set.
 */
#include "engine/render/Shader.h"

#include "engine/log/Log.h"
#include "engine/platform/Window.h"
#include "engine/render/Gl.h"

namespace engine {
namespace {

GLuint Compile(GLenum type, const char* source, const std::string& name) {
    GLuint s = glCreateShader(type);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetShaderInfoLog(s, sizeof(log), nullptr, log);
        LogError("Shader {} does not compile: {}", name, log);
        glDeleteShader(s);
        return 0;
    }
    return s;
}

}  // namespace

Shader::Shader(const char* vertexSource, const char* fragmentSource, std::string name)
    : m_name(std::move(name)) {
    // Both stages are compiled before either is checked, so one run logs the errors of both.
    const GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource, m_name);
    const GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSource, m_name);
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return;
    }
    m_program = glCreateProgram();
    m_generation = Window::ContextGeneration();
    glAttachShader(m_program, vs);
    glAttachShader(m_program, fs);
    // Attribute locations take effect only at link time, so these calls must precede
    // glLinkProgram; vertex data must use the same slots 0, 1 and 2.
    glBindAttribLocation(m_program, 0, "a_position");
    glBindAttribLocation(m_program, 1, "a_normal");
    glBindAttribLocation(m_program, 2, "a_uv");
    glLinkProgram(m_program);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(m_program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetProgramInfoLog(m_program, sizeof(log), nullptr, log);
        LogError("Shader {} does not link: {}", m_name, log);
        glDeleteProgram(m_program);
        m_program = 0;
    }
}

Shader::~Shader() {
    // A program from an earlier context is not deleted, because its number may name another object
    // in the present one.
    if (m_program && m_generation == Window::ContextGeneration()) glDeleteProgram(m_program);
}

void Shader::Use() const {
    glUseProgram(m_program);
}

int Shader::Location(const char* uniform) {
    auto it = m_locations.find(uniform);
    if (it != m_locations.end()) return it->second;
    const int loc = glGetUniformLocation(m_program, uniform);
    // A missing uniform is cached as -1 too, and GL silently ignores writes to that location.
    m_locations.emplace(uniform, loc);
    return loc;
}

void Shader::Set(const char* uniform, const Matrix4x4& m) {
    glUniformMatrix4fv(Location(uniform), 1, GL_FALSE, m.m);
}
void Shader::Set(const char* uniform, Vector3 v) {
    glUniform3f(Location(uniform), v.x, v.y, v.z);
}
void Shader::Set(const char* uniform, Color c) {
    glUniform4f(Location(uniform), c.r, c.g, c.b, c.a);
}
void Shader::Set(const char* uniform, float v) {
    glUniform1f(Location(uniform), v);
}
void Shader::Set(const char* uniform, int v) {
    glUniform1i(Location(uniform), v);
}

}  // namespace engine

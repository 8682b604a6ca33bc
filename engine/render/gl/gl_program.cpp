// Shader compilation for the GL renderer.
#include "engine/render/gl/gl_program.h"

#include <GLES2/gl2.h>

namespace engine {

namespace {

// Builds a GL program from two shader sources, turning a failed compile or link into a return of 0
// with the driver's log in `error`. The vertex shader is compiled first, then the fragment shader,
// then both are linked; the first step to fail ends the build and deletes the GL objects made so
// far. A GL context must be current throughout.
std::string infoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    if (isProgram)
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // The length counts the terminating null, so 1 is an empty log and 0 means there is none.
    if (length <= 1) return "no details";
    std::string text(size_t(length), '\0');
    if (isProgram)
        glGetProgramInfoLog(object, length, nullptr, text.data());
    else
        glGetShaderInfoLog(object, length, nullptr, text.data());
    // GL's terminator lies inside the string, so it is stripped along with trailing newlines.
    while (!text.empty() && (text.back() == '\0' || text.back() == '\n'))
        text.pop_back();
    return text;
}

GLuint compile(GLenum kind, const char* source, std::string& error) {
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        error = std::string(kind == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                " shader does not compile: " + infoLog(shader, false);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

} // namespace

unsigned buildGlProgram(const char* vertexSource, const char* fragmentSource,
                        const std::vector<const char*>& attributes, std::string& error) {
    GLuint vs = compile(GL_VERTEX_SHADER, vertexSource, error);
    if (!vs) return 0;
    GLuint fs = compile(GL_FRAGMENT_SHADER, fragmentSource, error);
    if (!fs) {
        glDeleteShader(vs);
        return 0;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    // A binding made after the link would have no effect until another link.
    for (size_t i = 0; i < attributes.size(); ++i)
        glBindAttribLocation(program, GLuint(i), attributes[i]);
    glLinkProgram(program);
    // While attached, the shaders are only marked for deletion; GL frees them once the program
    // goes.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        error = "shader program does not link: " + infoLog(program, true);
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

} // namespace engine

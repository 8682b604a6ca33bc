// The start-up peer: what any SDL2 program that shows a picture pays before its first frame.
// It decodes the three pictures of the program's first scene, compiles and links one shader,
// uploads the pictures and draws them as three quads, presents, and reports the moment the frame
// was shown; bench/startup.sh and bench/ratios.sh compare the program's start-up with it.
//   tarvolin-startup-peer ASSET_FOLDER
// With TARVOLIN_STAMP_FIRST_FRAME=1 (as the program) it prints "first frame shown at NS" (the
// realtime clock in nanoseconds) once the frame is presented.
#include <GLES2/gl2.h>
#include <SDL.h>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include "stb_image.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

namespace {

const char* const kVertexShader = R"(
attribute vec2 a_position;
attribute vec2 a_texCoord;
varying vec2 v_texCoord;
void main() {
    v_texCoord = a_texCoord;
    gl_Position = vec4(a_position, 0.0, 1.0);
}
)";

const char* const kFragmentShader = R"(
precision mediump float;
varying vec2 v_texCoord;
uniform sampler2D u_texture;
void main() {
    gl_FragColor = texture2D(u_texture, v_texCoord);
}
)";

unsigned compile(unsigned type, const char* source) {
    const unsigned shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    return shader;
}

// A picture where the first scene puts it: its centre and size in the 960 x 640 frame.
struct Placed {
    const char* file;
    float x, y, w, h;
};

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: tarvolin-startup-peer ASSET_FOLDER\n");
        return 2;
    }
    const std::string assets = argv[1];
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "startup peer: %s\n", SDL_GetError());
        return 1;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_Window* window = SDL_CreateWindow("peer", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          960, 640, SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN);
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    if (!context) {
        std::fprintf(stderr, "startup peer: %s\n", SDL_GetError());
        return 1;
    }

    const unsigned program = glCreateProgram();
    glAttachShader(program, compile(GL_VERTEX_SHADER, kVertexShader));
    glAttachShader(program, compile(GL_FRAGMENT_SHADER, kFragmentShader));
    glBindAttribLocation(program, 0, "a_position");
    glBindAttribLocation(program, 1, "a_texCoord");
    glLinkProgram(program);
    int linked = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (!linked) {
        std::fprintf(stderr, "startup peer: the shader does not link\n");
        return 1;
    }
    glUseProgram(program);
    glUniform1i(glGetUniformLocation(program, "u_texture"), 0);

    glViewport(0, 0, 960, 640);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    const Placed pictures[] = {{"Privacy_Policy/privacy.png", 480, 320, 0, 0},
                               {"Privacy_Policy/ok_button.png", 600, 120, 0, 0},
                               {"Privacy_Policy/privacy_button.png", 360, 120, 0, 0}};
    for (const Placed& placed : pictures) {
        int w = 0, h = 0, n = 0;
        stbi_uc* pixels = stbi_load((assets + "/" + placed.file).c_str(), &w, &h, &n, 4);
        if (!pixels) {
            std::fprintf(stderr, "startup peer: cannot decode %s\n", placed.file);
            return 1;
        }
        unsigned texture = 0;
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
        stbi_image_free(pixels);
        // The picture at its own size, centred where the scene puts it (clip space, y up).
        const float x0 = (placed.x - w / 2.0f) / 480 - 1, x1 = (placed.x + w / 2.0f) / 480 - 1;
        const float y0 = (placed.y - h / 2.0f) / 320 - 1, y1 = (placed.y + h / 2.0f) / 320 - 1;
        const float quad[] = {x0, y0, 0, 1, x1, y0, 1, 1, x1, y1, 1, 0,
                              x0, y0, 0, 1, x1, y1, 1, 0, x0, y1, 0, 0};
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 16, quad);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 16, quad + 2);
        glDrawArrays(GL_TRIANGLES, 0, 6);
    }
    SDL_GL_SwapWindow(window);
    if (const char* stamp = std::getenv("TARVOLIN_STAMP_FIRST_FRAME"); stamp && *stamp == '1') {
        timespec now{};
        clock_gettime(CLOCK_REALTIME, &now);
        std::printf("first frame shown at %lld\n",
                    static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
        std::fflush(stdout);
    }
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}

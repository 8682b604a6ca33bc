// tarvolin: the game on the desktop (SDL2 and OpenGL ES 2), or headless for scripted runs.
#include "program/program.h"

int main(int argc, char** argv) { return runProgram(argc, argv); }

// Stand-ins for builds without the SDL back-end: no window and no screenshots.
#include "program/program.h"
#include "program/shot_renderer.h"

#include <iostream>

std::unique_ptr<ShotRenderer> createShotRenderer(int, int, std::string& error) {
    error = "this build has no GL back-end";
    return nullptr;
}

int runDesktop(const ProgramOptions&, const std::vector<ReplayEvent>&) {
    std::cerr << "tarvolin: this build has no window back-end; run it with --headless\n";
    return 1;
}

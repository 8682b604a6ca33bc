// ShotRenderer: draws single frames of the director to PNG files for --shot in headless runs,
// through the GL renderer on a hidden window (SDL's offscreen driver when there is no display).
#pragma once

#include <memory>
#include <string>

class ShotRenderer {
  public:
    virtual ~ShotRenderer() = default;
    // Renders the director's current frame and writes it as a PNG (folders are created).
    virtual bool shoot(const std::string& file, std::string& error) = 0;
};

// Null, with error filled, when no GL context can be made or the program has no GL back-end.
std::unique_ptr<ShotRenderer> createShotRenderer(int width, int height, std::string& error);

/*
 * Produces the star burst effect as two files side by side, a property list with the emitter
 * settings and the texture it names. addParticleArt registers the list's path in the catalogue,
 * and writeParticles turns such a path into files. It draws starTexture through renderSets, has
 * the results compared and written, and only then writes the text from starBurstPlist, so a
 * texture failure leaves the list unwritten.
 */
#include "particle_writer.h"

#include <fstream>
#include <sstream>
#include <utility>
#include <vector>

#include "catalog.h"
#include "paint.h"
#include "picture_sets.h"

namespace art {

PictureSpec starTexture() {
    return {32, 32, [](cairo_t* cr) {
                // Soft glow, then a crisp five-pointed star: additive blending turns it gold.
                cairo_pattern_t* glow = cairo_pattern_create_radial(16, 16, 0, 16, 16, 16);
                // The glow fades from alpha 0.55 at the centre to 0 at radius 16, so it is gone by
                // the edges of the 32 by 32 picture.
                cairo_pattern_add_color_stop_rgba(glow, 0, 1, 1, 1, 0.55);
                cairo_pattern_add_color_stop_rgba(glow, 1, 1, 1, 1, 0);
                cairo_set_source(cr, glow);
                cairo_paint(cr);
                cairo_pattern_destroy(glow);
                // The centre is 0.8 below the middle because a five-pointed star reaches further
                // up than down. Its tip lies at y 2.3 and its lower points at about 28.5, which
                // leaves similar margins.
                star(cr, 16, 16.8, 14.5, 6.2, 5);
                setColor(cr, pal::white);
                cairo_fill(cr);
            }};
}

// A variance is a spread to either side of its value: speed runs from 75 to 185, lifespan from
// 0.35 to 0.75, and angle 90 with variance 180 covers the full circle. A vector keeps the keys in
// the order listed.
std::string starBurstPlist(const std::string& textureName) {
    // Reals unless noted. Emitter space: the scenes show it at scale 3, so speeds and sizes
    // here are a third of what the player sees.
    const std::vector<std::pair<std::string, double>> reals = {
        // clang-format off
        {"maxParticles", 90},
        {"angle", 90},
        {"angleVariance", 180},
        {"duration", 1.0},
        {"startColorRed", 1.0},
        {"startColorGreen", 0.84},
        {"startColorBlue", 0.25},
        {"startColorAlpha", 1.0},
        {"startColorVarianceRed", 0.0},
        {"startColorVarianceGreen", 0.12},
        {"startColorVarianceBlue", 0.15},
        {"startColorVarianceAlpha", 0.0},
        {"finishColorRed", 1.0},
        {"finishColorGreen", 0.55},
        {"finishColorBlue", 0.1},
        {"finishColorAlpha", 0.0},
        {"finishColorVarianceRed", 0.0},
        {"finishColorVarianceGreen", 0.1},
        {"finishColorVarianceBlue", 0.0},
        {"finishColorVarianceAlpha", 0.0},
        {"startParticleSize", 14},
        {"startParticleSizeVariance", 6},
        {"finishParticleSize", 5},
        {"finishParticleSizeVariance", 2},
        {"sourcePositionx", 0},
        {"sourcePositiony", 0},
        {"sourcePositionVariancex", 4},
        {"sourcePositionVariancey", 4},
        {"rotationStart", 0},
        {"rotationStartVariance", 180},
        {"rotationEnd", 180},
        {"rotationEndVariance", 180},
        {"gravityx", 0},
        {"gravityy", -40},
        {"speed", 130},
        {"speedVariance", 55},
        {"radialAcceleration", -20},
        {"radialAccelVariance", 10},
        {"tangentialAcceleration", 0},
        {"tangentialAccelVariance", 20},
        {"maxRadius", 0},
        {"maxRadiusVariance", 0},
        {"minRadius", 0},
        {"minRadiusVariance", 0},
        {"rotatePerSecond", 0},
        {"rotatePerSecondVariance", 0},
        {"particleLifespan", 0.55},
        {"particleLifespanVariance", 0.2},
        // clang-format on
    };
    std::ostringstream o;
    o << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n";
    for (const auto& [key, value] : reals)
        o << "  <key>" << key << "</key><real>" << value << "</real>\n";
    // These entries need integer and string tags, so they cannot go through the table of reals.
    o << "  <key>blendFuncSource</key><integer>770</integer>\n"
         "  <key>blendFuncDestination</key><integer>1</integer>\n"
         "  <key>emitterType</key><integer>0</integer>\n"
         "  <key>textureFileName</key><string>"
      << textureName << "</string>\n</dict>\n</plist>\n";
    return o.str();
}

bool writeParticles(const std::string& relPath, const std::filesystem::path& outDir,
                    std::string& error) {
    std::filesystem::path file = outDir / relPath;
    std::filesystem::path texture = file;
    texture.replace_extension(".png");
    const std::array<Picture, 2> sets = renderSets(starTexture());
    // An empty message means the two sets agree. Otherwise nothing is written and the message goes
    // back to the caller.
    error = setsDisagree(relPath, sets[0], sets[1]);
    // The texture's path is relPath with its extension swapped:
    // particles/giftShopSuccessStars.plist gives particles/giftShopSuccessStars.png.
    if (!error.empty() ||
        !writeSets(sets, outDir, std::filesystem::path(relPath).replace_extension(".png").string(),
                   error))
        return false;
    // Opening the stream creates no folders, so the list's folder must exist by now.
    std::ofstream out(file, std::ios::binary);
    // Only the file name goes into the list, since the texture lies in the same folder.
    out << starBurstPlist(texture.filename().string());
    // A stream that failed to open stays failed, so this one test covers opening as well as
    // writing.
    if (!out) {
        error = "cannot write " + file.string();
        return false;
    }
    return true;
}

void addParticleArt(Catalog& c) { c.addParticles("particles/giftShopSuccessStars.plist"); }

} // namespace art

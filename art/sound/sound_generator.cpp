// Looks up the recipe for a manifest path, synthesises and levels it, encodes it for delivery
// (delivery_encoding.h) and writes it in one step (through a temporary name, so no half-written
// file is ever left where the game looks).
#include "sound/sound_generator.h"

#include <fstream>
#include <system_error>

#include "sound/delivery_encoding.h"
#include "sound/sound_catalog.h"

namespace art::sound {
namespace {

// Creates missing folders, writes the bytes beside the target and then renames, so an existing
// target is replaced only once the new data has been written.
bool writeFile(const std::filesystem::path& target, const std::vector<uint8_t>& bytes,
               std::string& error) {
    std::error_code ec;
    std::filesystem::create_directories(target.parent_path(), ec);
    // The error code is tested rather than the return value, which is also false when the folder
    // already exists.
    if (ec) {
        error = "cannot create " + target.parent_path().string() + ": " + ec.message();
        return false;
    }
    // "click.mp3" becomes "click.mp3.part" in the same folder, which keeps the rename within one
    // file system.
    std::filesystem::path temp = target;
    temp += ".part";
    {
        // The enclosing block closes the stream before the rename below. A failed open is caught
        // by the same test as a failed write.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        if (!out) {
            error = "cannot write " + temp.string();
            // Closed first because Windows refuses to delete a file that is still open.
            out.close();
            std::filesystem::remove(temp, ec);
            return false;
        }
    }
    std::filesystem::rename(temp, target, ec);
    if (ec) {
        // The message is composed before remove, which overwrites ec.
        error = "cannot move " + temp.string() + " to " + target.string() + ": " + ec.message();
        std::filesystem::remove(temp, ec);
        return false;
    }
    return true;
}

} // namespace

bool generate(const std::string& kind, const std::string& relPath,
              const std::filesystem::path& outDir, std::string& error) {
    if (kind != "sound" && kind != "music") {
        error = "unknown sound kind '" + kind + "' (expected sound or music)";
        return false;
    }
    const Recipe* recipe = findRecipe(relPath);
    if (!recipe) {
        error = "no sound is designed for '" + relPath + "'";
        return false;
    }
    // Voices count as "sound" here, since only Music is told apart.
    if ((recipe->kind == SoundKind::Music) != (kind == "music")) {
        error = "'" + relPath + "' is listed as " + kind + " but is designed as " +
                (recipe->kind == SoundKind::Music ? "music" : "a sound effect");
        return false;
    }
    if (!relPath.ends_with(".mp3") && !relPath.ends_with(".wav")) {
        error = "'" + relPath + "' is neither .mp3 nor .wav";
        return false;
    }
    const Clip clip = makeLevelled(*recipe);
    std::vector<uint8_t> bytes;
    if (!encodeMp3(clip, deliveryEncoding(clip), bytes, error)) {
        // Puts the path in front of the encoder's own message so the failing sound can be
        // identified.
        error = relPath + ": " + error;
        return false;
    }
    // relPath has matched a table entry by now, and those are all relative, so the result lies
    // under outDir.
    return writeFile(outDir / relPath, bytes, error);
}

} // namespace art::sound

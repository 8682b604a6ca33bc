/*
 * Turns manifest entries into files: each entry goes to produce, which picks the writer for its
 * kind and reports failure through an error text. The entries are split into two lists; sounds run
 * in order on one thread while several workers share the pictures, sheets, particles and fonts.
 * The threads have the error list in common, guarded by a mutex, and all are joined before the
 * list is sorted and returned. Checking entries against the catalogue is a separate step that
 * generate does not run itself.
 */
#include "generator.h"

#include <algorithm>
#include <atomic>
#include <fstream>
#include <mutex>
#include <thread>

#include "catalog.h"
#include "edge_margin.h"
#include "fallback_font.h"
#include "particle_writer.h"
#include "picture_sets.h"
#include "sheet_writer.h"
#include "sound/sound_generator.h"

namespace art {
namespace {

// The image and sheet cases dereference what the catalogue returns, so those entries must be ones
// that unknownEntries finds known.
bool produce(const ManifestEntry& e, const GenerateOptions& o, std::string& error) {
    const Catalog& cat = catalog();
    switch (e.kind) {
    case AssetKind::Image: {
        const std::array<Picture, 2> sets = renderSets(*cat.image(e.path));
        // The first fault found is kept and stops the later checks; nothing is written unless both
        // pictures pass and the sets agree.
        for (const Picture& picture : sets)
            if (error.empty()) error = edgeMarginFault(e.path, picture);
        if (error.empty()) error = setsDisagree(e.path, sets[0], sets[1]);
        return error.empty() && writeSets(sets, o.outDir, e.path, error);
    }
    case AssetKind::Sheet:
        return writeSheet(e.path, *cat.sheet(e.path), o.outDir, error);
    case AssetKind::Particles:
        return writeParticles(e.path, o.outDir, error);
    case AssetKind::Sound:
    case AssetKind::Music:
        return art::sound::generate(e.kindName, e.path, o.outDir, error);
    case AssetKind::Font: {
        std::error_code ec;
        std::filesystem::path target = o.outDir / e.path;
        // The result in ec is not looked at here: a folder that could not be made shows up as a
        // failed write or copy below.
        std::filesystem::create_directories(target.parent_path(), ec);
        if (e.path == kFallbackFontPath) {
            const std::vector<uint8_t> bytes = fallbackFont();
            std::ofstream out(target, std::ios::binary | std::ios::trunc);
            out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
            if (!out.flush()) error = "cannot write the fallback font to " + target.string();
            return bool(out);
        }
        std::filesystem::copy_file(o.fontFile, target,
                                   std::filesystem::copy_options::overwrite_existing, ec);
        if (ec) error = "cannot copy the font to " + target.string() + ": " + ec.message();
        return !ec;
    }
    }
    return false;
}

bool isSound(const ManifestEntry& e) {
    return e.kind == AssetKind::Sound || e.kind == AssetKind::Music;
}

} // namespace

std::vector<std::string> unknownEntries(const std::vector<ManifestEntry>& entries) {
    const Catalog& cat = catalog();
    std::vector<std::string> unknown;
    for (const auto& e : entries) {
        bool known = true;
        switch (e.kind) {
        case AssetKind::Image:
            known = cat.image(e.path) != nullptr;
            break;
        case AssetKind::Sheet: {
            const SheetSpec* s = cat.sheet(e.path);
            known = s != nullptr;
            // The sheet must hold exactly the frames the manifest lists.
            if (s) {
                std::vector<std::string> drawn;
                for (const auto& f : s->frames)
                    drawn.push_back(f.name);
                std::vector<std::string> listed = e.frames;
                // Sorted copies make the order of frames irrelevant, while duplicates still count:
                // a, b matches b, a but not a, a, b.
                std::sort(drawn.begin(), drawn.end());
                std::sort(listed.begin(), listed.end());
                known = drawn == listed;
            }
            break;
        }
        case AssetKind::Particles:
            known = cat.hasParticles(e.path);
            break;
        case AssetKind::Sound:
        case AssetKind::Music:
            // The length test asks for a name before the four-character ending: "a.mp3" passes,
            // ".mp3" does not.
            known = e.path.size() > 4 && (e.path.ends_with(".mp3") || e.path.ends_with(".wav"));
            break;
        case AssetKind::Font:
            known = e.path.ends_with(".ttf");
            break;
        }
        if (!known) unknown.push_back(e.kindName + " '" + e.path + "'");
    }
    return unknown;
}

bool generate(const std::vector<ManifestEntry>& entries, const GenerateOptions& options,
              std::vector<std::string>& errors) {
    // errors should come in empty, since the result is errors.empty() and older texts would count
    // as failures. The lists hold pointers into entries, which must stay unchanged until the
    // joins.
    std::vector<const ManifestEntry*> pictures, sounds;
    for (const auto& e : entries) {
        if (!options.onlyPrefix.empty() && e.path.rfind(options.onlyPrefix, 0) != 0) continue;
        (isSound(e) ? sounds : pictures).push_back(&e);
    }
    std::mutex errorMutex;
    auto report = [&](const ManifestEntry& e, const std::string& why) {
        std::lock_guard lock(errorMutex);
        errors.push_back(e.path + ": " + why);
    };

    // Sounds go one after another on a thread of their own, beside the pictures.
    std::thread soundThread([&] {
        for (const ManifestEntry* e : sounds) {
            std::string error;
            if (!produce(*e, options, error)) report(*e, error.empty() ? "not written" : error);
        }
    });

    std::atomic<size_t> next{0};
    auto worker = [&] {
        // fetch_add hands out each index once, so no two workers write the same entry. With 3
        // pictures and 2 workers, 0, 1 and 2 are drawn and 3 and 4 end the loops.
        for (size_t i; (i = next.fetch_add(1)) < pictures.size();) {
            std::string error;
            if (!produce(*pictures[i], options, error))
                report(*pictures[i], error.empty() ? "not written" : error);
        }
    };
    std::vector<std::thread> workers;
    // One thread is set aside for the sounds: 8 gives 7 workers, and 1 still gives one.
    int n = std::max(1, options.threads - 1);
    for (int i = 0; i < n; ++i)
        workers.emplace_back(worker);
    for (auto& t : workers)
        t.join();
    soundThread.join();
    // The threads are joined, so no lock is needed. Sorting then makes the list independent of
    // which thread finished first.
    if (std::string error; !writeOnePixelList(options.outDir, error)) errors.push_back(error);
    std::sort(errors.begin(), errors.end());
    return errors.empty();
}

} // namespace art

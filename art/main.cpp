// tarvolin-art: writes every asset file of the manifest under --out, optionally a contact
// sheet of all pictures and mock-ups of the scenes for review, and the web app's icons.
#include <CLI/CLI.hpp>

#include <cstdio>
#include <iostream>
#include <thread>

#include "contact_sheet.h"
#include "generator.h"
#include "manifest.h"
#include "mock_screens.h"
#include "text.h"
#include "web_icons.h"

int main(int argc, char** argv) {
    CLI::App app{
        "Draws the game's pictures, sprite sheets and particle file, and writes its sounds"};
    std::string outDir, manifestFile = TARVOLIN_ART_DEFAULT_MANIFEST, only, contactSheet, webIcons;
    std::vector<std::string> mocks;
    // hardware_concurrency may return 0 when the count is unknown, so the default is at least 1;
    // it also stops at 8, so 16 cores give 8. A number given with --threads may go up to 64.
    int threads = int(std::min(8u, std::max(1u, std::thread::hardware_concurrency())));
    app.add_option("--out", outDir, "asset root to fill");
    app.add_option("--manifest", manifestFile, "the asset manifest (one file per line)");
    app.add_option("--only", only, "produce only the paths that start with this text");
    app.add_option("--contact-sheet", contactSheet, "also draw every picture on one labelled PNG");
    app.add_option("--mock", mocks,
                   "also compose a scene mock-up, SCENE=FILE.png; scenes: " +
                       art::mockSceneNames());
    app.add_option("--web-icons", webIcons, "also write the web app's icons into this folder");
    app.add_option("--threads", threads, "drawing threads")->check(CLI::Range(1, 64));
    // Returns from main with CLI11's exit code on a bad option, and also on --help.
    CLI11_PARSE(app, argc, argv);

    std::string error;
    auto entries = art::readManifest(manifestFile, error);
    if (!entries) {
        std::cerr << "tarvolin-art: " << error << "\n";
        return 1;
    }
    // One manifest path that nothing draws ends the run here, before any output is written, even
    // if --only would have left that path out.
    auto unknown = art::unknownEntries(*entries);
    if (!unknown.empty()) {
        for (const auto& u : unknown)
            std::cerr << "tarvolin-art: nothing draws " << u << "\n";
        return 1;
    }
    auto font = art::text::findFont();
    if (font.empty() || !art::text::useFont(font, error)) {
        std::cerr << "tarvolin-art: Liberation Sans Regular not found under /usr/share/fonts"
                  << (error.empty() ? "" : ": " + error) << "\n";
        return 1;
    }

    // From here on a failed job sets status to 1 and the later jobs still run, so one run can
    // report several failures.
    int status = 0;
    if (!outDir.empty()) {
        std::vector<std::string> errors;
        if (!art::generate(*entries, {outDir, only, font, threads}, errors)) {
            for (const auto& e : errors)
                std::cerr << "tarvolin-art: " << e << "\n";
            status = 1;
        }
    }
    if (!contactSheet.empty() && !art::writeContactSheet(contactSheet, error)) {
        std::cerr << "tarvolin-art: " << error << "\n";
        status = 1;
    }
    if (!webIcons.empty() && !art::writeWebIcons(webIcons, error)) {
        std::cerr << "tarvolin-art: " << error << "\n";
        status = 1;
    }
    for (const auto& m : mocks) {
        auto eq = m.find('=');
        // Splits at the first '=', so "a=b=c.png" means scene "a" and file "b=c.png". Without an
        // '=' the first test is already true and writeMock isn't called, which is why the message
        // below doesn't use error then.
        if (eq == std::string::npos || !art::writeMock(m.substr(0, eq), m.substr(eq + 1), error)) {
            std::cerr << "tarvolin-art: mock '" << m
                      << "': " << (eq == std::string::npos ? "expected SCENE=FILE.png" : error)
                      << "\n";
            status = 1;
        }
    }
    // With these four empty the jobs above were all skipped, so nothing was made. --only or
    // --threads alone don't count as work.
    if (outDir.empty() && contactSheet.empty() && mocks.empty() && webIcons.empty()) {
        std::cerr
            << "tarvolin-art: nothing to do (give --out, --contact-sheet, --mock or --web-icons)\n";
        return 1;
    }
    return status;
}

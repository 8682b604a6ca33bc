/*
 * Registers drawing functions under picture paths and looks them up again; nothing is drawn until
 * a stored function is called. Adding an image or sheet under a path already taken replaces the
 * earlier entry, so the order of the group calls matters.
 */
#include "catalog.h"

#include <algorithm>

namespace art {

void Catalog::addImage(const std::string& path, int width, int height,
                       std::function<void(cairo_t*)> draw) {
    images_[path] = PictureSpec{width, height, std::move(draw)};
}

void Catalog::addBackdrop(const std::string& path, int width, int height, Overhang o,
                          std::function<void(cairo_t*)> draw) {
    addImage(path, width + o.left + o.right, height + o.top + o.bottom,
             [o, draw = std::move(draw)](cairo_t* cr) {
                 // Puts draw's (0, 0) inside the grown canvas: width 100 with left 20 and right 30
                 // gives 150 columns, and x = 0 falls on column 20.
                 cairo_translate(cr, o.left, o.top);
                 draw(cr);
             });
}

void Catalog::addSheet(const std::string& path, std::vector<FrameSpec> frames) {
    sheets_[path] = SheetSpec{std::move(frames)};
}

const PictureSpec* Catalog::image(const std::string& path) const {
    auto it = images_.find(path);
    return it == images_.end() ? nullptr : &it->second;
}

const SheetSpec* Catalog::sheet(const std::string& path) const {
    auto it = sheets_.find(path);
    return it == sheets_.end() ? nullptr : &it->second;
}

bool Catalog::hasParticles(const std::string& path) const {
    return std::find(particles_.begin(), particles_.end(), path) != particles_.end();
}

const Catalog& catalog() {
    // Built once, on the first call. A group function must not call catalog() itself: re-entering
    // this initialiser is undefined behaviour.
    static const Catalog all = [] {
        Catalog c;
        addSeaside(c);
        addKitchen(c);
        addKitchenStoves(c);
        addKitchenFeedback(c);
        addStations(c);
        addFoodPictures(c);
        addDemands(c);
        addCustomers(c);
        addCooks(c);
        addMenus(c);
        addScreens(c);
        addTutorials(c);
        addParticleArt(c);
        return c;
    }();
    return all;
}

} // namespace art

// The catalogue: for every picture and sprite sheet the game loads, how it is drawn. Each
// group of pictures (seaside, kitchen, food, customers, menus, ...) adds its own entries.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "picture.h"

namespace art {

struct FrameSpec {
    std::string name;
    PictureSpec picture;
};

struct SheetSpec {
    std::vector<FrameSpec> frames;
};

class Catalog {
  public:
    void addImage(const std::string& path, int width, int height,
                  std::function<void(cairo_t*)> draw);
    // A backdrop drawn past the edges of its place on screen (a width x height rectangle), so
    // that on a screen of another shape the scenery goes on around the design area: the canvas
    // grows by the overhang on each side and `draw` keeps the place's own coordinates (it may
    // draw at negative ones and past width and height).
    struct Overhang {
        int left = 0, right = 0, top = 0, bottom = 0;
    };
    void addBackdrop(const std::string& path, int width, int height, Overhang overhang,
                     std::function<void(cairo_t*)> draw);
    void addSheet(const std::string& path, std::vector<FrameSpec> frames);
    void addParticles(const std::string& path) { particles_.push_back(path); }

    const PictureSpec* image(const std::string& path) const;
    const SheetSpec* sheet(const std::string& path) const;
    bool hasParticles(const std::string& path) const;
    const std::map<std::string, PictureSpec>& images() const { return images_; }
    const std::map<std::string, SheetSpec>& sheets() const { return sheets_; }

  private:
    std::map<std::string, PictureSpec> images_;
    std::map<std::string, SheetSpec> sheets_;
    std::vector<std::string> particles_;
};

// The whole game's catalogue.
const Catalog& catalog();

// The groups, each in its own file.
void addSeaside(Catalog& c);
void addKitchen(Catalog& c);
void addKitchenStoves(Catalog& c);
void addKitchenFeedback(Catalog& c);
void addStations(Catalog& c);
void addFoodPictures(Catalog& c);
void addDemands(Catalog& c);
void addCustomers(Catalog& c);
void addCooks(Catalog& c);
void addMenus(Catalog& c);
void addScreens(Catalog& c);
void addTutorials(Catalog& c);
void addParticleArt(Catalog& c);

} // namespace art

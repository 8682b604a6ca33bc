// TextureCache: one texture per image file. Getting a picture reads only its header, so its size
// is known at once; its pixels are decoded when a renderer first needs them. A file that can't be
// loaded logs one error naming the path (once per path) and yields null.
//
// Pictures come in two sets with the same paths and the same sizes in points: one pixel a point
// at the asset root, two pixels a point under kDenseFolder. The cache reads one set, chosen once
// (by the chooser, when the first picture is read; the one-pixel set where the assets have no
// two-pixel set) and kept; its textures carry the set's scale, so that whatever lays them out
// works in points alike. The two-pixel set may list pictures it shows from the one-pixel set
// (kOnePixelList, a path or a folder ending in '/' a line): those are read at one pixel a point,
// as intended; any other picture missing from it is shown so with an error.
//
// The pictures read from files outlive the cache: they are kept for the whole process (by file,
// while the file stays the same), so that a later cache, such as the next launch of the game in
// one process, finds them with their pixels if they were decoded. Removing a path lets it go for
// good.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/render/texture.h"

namespace engine {

class AssetRoot;
class PictureJob;

class TextureCache {
  public:
    static constexpr const char* kDenseFolder = "2x/";
    static constexpr const char* kOnePixelList = "2x/one-pixel.txt";

    explicit TextureCache(AssetRoot& assets);
    Ref<Texture> get(const std::string& path);

    // The set the pictures are read from (1 or 2 pixels a point). The chooser decides it when the
    // first picture is read (none: 1); setting a scale decides it at once.
    void setPictureScaleChooser(std::function<int()> chooser);
    void setPictureScale(int scale);
    int pictureScale();
    Ref<Texture> add(const std::string& key, Image image); // generated textures (text, tests)
    // Starts decoding these pictures on the picture workers before anything asks for them (the
    // first scene's, while the window is being made); get() then takes them over. The set read is
    // the one the chooser would pick now, without deciding it: if the set decided later is the
    // other one, these are let go. Nothing happens where no workers run.
    void decodeAhead(const std::vector<std::string>& paths);
    bool contains(const std::string& path) const;
    // Forgets the path here and in the pictures kept for the process.
    void remove(const std::string& path);
    // Forgets every path here; the pictures kept for the process stay.
    void clear();
    size_t size() const { return textures_.size(); }

    // The pictures kept for the process, and letting all of them go (tests, memory checks).
    static size_t keptPictureCount();
    static void forgetKeptPictures();

  private:
    Ref<Texture> load(const std::string& path, const std::string& file, float scale);
    void readOnePixelList();
    bool listedAtOnePixel(const std::string& path) const;
    // Whether the assets hold the two-pixel set at all (a page may not have downloaded it).
    bool hasTwoPixelSet() const;

    AssetRoot& assets_;
    std::function<int()> chooser_;
    int pictureScale_ = 0; // 0: not chosen yet
    std::map<std::string, Ref<Texture>> textures_;
    std::set<std::string> failed_;
    struct Ahead {
        std::shared_ptr<PictureJob> job;
        int scale = 1;
    };
    std::map<std::string, Ahead> ahead_; // by full path on disk
    std::vector<std::string> onePixel_;  // the two-pixel set's kOnePixelList
};

} // namespace engine

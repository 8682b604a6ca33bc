// Picture workers: threads that decode pictures (work out their bands and premultiply their
// pixels) away from the frame, so that a scene's first frame finds its pixels ready to upload
// instead of decoding them in the middle of it. They are off until started: headless runs, tests
// and the browser (which has no threads) decode where the pixels are first needed, as before. Game
// code stays on the main thread; a worker only runs a picture's pixel source and hands the result
// back through its job.
#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "engine/render/texture.h"

namespace engine {

// One picture handed to the workers.
class PictureJob {
  public:
    explicit PictureJob(Texture::PixelSource source) : source_(std::move(source)) {}

    // The pixels and their bands (once): waits for the worker that has the job, or runs the job
    // here when no worker has started it yet. nullopt when the source failed (it logged why).
    std::optional<Image> take(std::vector<PictureBand>& bands);
    bool done() const;

  private:
    friend class PictureWorkers;
    enum class State { Queued, Running, Done, Taken };
    // Runs the source if the job is still queued (false: someone else has it).
    bool run();

    mutable std::mutex mutex_;
    std::condition_variable finished_;
    State state_ = State::Queued;
    Texture::PixelSource source_;
    std::optional<Image> image_;
    std::vector<PictureBand> bands_;
};

class PictureWorkers {
  public:
    // Starts up to `threads` workers (once; later calls change nothing). Without threads (the
    // browser) it starts none.
    static void start(int threads);
    static bool running();
    // A job for the workers, or null when none run (the caller decodes itself).
    static std::shared_ptr<PictureJob> submit(Texture::PixelSource source);
};

} // namespace engine

/*
 * Decodes pictures on detached threads that share one queue behind a mutex and a condition
 * variable. A submitted job is held both by the queue and by the caller, and whichever of a worker
 * or take() first moves its state from Queued to Running does the work; the other sees the changed
 * state and leaves the source alone. The state runs Queued, Running, Done, Taken and never goes
 * back. submit() hands out a job only once start() has set the thread count.
 */
#include "engine/assets/picture_workers.h"

#include <deque>
#include <thread>

namespace engine {
namespace {

struct Queue {
    std::mutex mutex;
    std::condition_variable ready;
    std::deque<std::shared_ptr<PictureJob>> jobs;
    int threads = 0;
};

// Never destroyed: the workers wait on it until the process ends.
Queue& queue() {
    static auto* q = new Queue();
    return *q;
}

} // namespace

bool PictureJob::run() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (state_ != State::Queued) return false;
        state_ = State::Running;
    }
    // Runs outside the lock, so done() need not wait for a whole decode; the Running state alone
    // keeps other threads off source_.
    std::optional<Image> image = source_ ? source_() : std::nullopt;
    std::vector<PictureBand> bands;
    if (image) {
        bands = computePictureBands(*image);
        // What the renderer would do as it uploads, done here: the frame then only uploads.
        if (!image->premultiplied) {
            premultiplyAlpha(image->rgba.data(), image->rgba.data(),
                             size_t(image->width) * size_t(image->height));
            image->premultiplied = true;
        }
    }
    {
        std::lock_guard<std::mutex> lock(mutex_);
        image_ = std::move(image);
        bands_ = std::move(bands);
        // Drops whatever the source captured, since the queue or the caller may hold the job long
        // after this.
        source_ = nullptr;
        state_ = State::Done;
    }
    finished_.notify_all();
    return true;
}

std::optional<Image> PictureJob::take(std::vector<PictureBand>& bands) {
    run(); // nothing when a worker has it already
    std::unique_lock<std::mutex> lock(mutex_);
    // Taken ends the wait too: a second take() gets nullopt instead of waiting for ever.
    finished_.wait(lock, [this] { return state_ == State::Done || state_ == State::Taken; });
    if (state_ == State::Taken) return std::nullopt;
    state_ = State::Taken;
    bands = std::move(bands_);
    return std::move(image_);
}

bool PictureJob::done() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return state_ == State::Done || state_ == State::Taken;
}

void PictureWorkers::start(int threads) {
#ifdef __EMSCRIPTEN__
    (void)threads;
#else
    Queue& q = queue();
    std::lock_guard<std::mutex> lock(q.mutex);
    if (q.threads > 0 || threads <= 0) return;
    q.threads = threads;
    for (int i = 0; i < threads; ++i) {
        std::thread([&q] {
            while (true) {
                std::shared_ptr<PictureJob> job;
                {
                    std::unique_lock<std::mutex> wait(q.mutex);
                    q.ready.wait(wait, [&q] { return !q.jobs.empty(); });
                    job = std::move(q.jobs.front());
                    q.jobs.pop_front();
                }
                job->run();
            }
        }).detach();
    }
#endif
}

bool PictureWorkers::running() {
    Queue& q = queue();
    std::lock_guard<std::mutex> lock(q.mutex);
    return q.threads > 0;
}

std::shared_ptr<PictureJob> PictureWorkers::submit(Texture::PixelSource source) {
    Queue& q = queue();
    {
        std::lock_guard<std::mutex> lock(q.mutex);
        if (q.threads == 0) return nullptr;
    }
    auto job = std::make_shared<PictureJob>(std::move(source));
    {
        std::lock_guard<std::mutex> lock(q.mutex);
        // The lock was let go after the check above, which holds because the thread count never
        // returns to 0.
        q.jobs.push_back(job);
    }
    q.ready.notify_one();
    return job;
}

} // namespace engine

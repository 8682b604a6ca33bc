// peer/sfml10k: the sprite picture of render/sprites10k drawn with SFML 2.5 as one batched
// vertex array into a 960 x 640 render texture. SFML needs an X display: run the benchmarks
// under xvfb-run. Built only when SFML is installed (TARVOLIN_HAVE_SFML).
#include <benchmark/benchmark.h>

#ifdef TARVOLIN_HAVE_SFML

#include <SFML/Graphics.hpp>

#include <condition_variable>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "sprite_field.h"

namespace {

using namespace sprite_bench;

// SFML's GLX context lives on a thread of its own: a thread that has held a GLX context can no
// longer make the EGL contexts of the other benchmarks current. Each frame is handed over and
// waited for (a few microseconds against milliseconds of drawing).
class SfmlThread {
  public:
    SfmlThread() : thread_([this] { loop(); }) {}

    void run(std::function<void()> job) {
        std::unique_lock<std::mutex> lock(mutex_);
        job_ = std::move(job);
        wake_.notify_one();
        done_.wait(lock, [this] { return !job_; });
    }

  private:
    void loop() {
        std::unique_lock<std::mutex> lock(mutex_);
        for (;;) {
            wake_.wait(lock, [this] { return bool(job_); });
            job_();
            job_ = nullptr;
            done_.notify_one();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_, done_;
    std::function<void()> job_;
    std::thread thread_;
};

// Made once for the whole run: the benchmark function is called many times, and SFML does not
// give back everything a render texture takes from the X server, which then runs out of clients.
struct SfmlScene {
    sf::RenderTexture target;
    sf::Texture picture;
    sf::VertexArray vertices{sf::Triangles, size_t(kSprites) * 6};
    std::vector<Sprite> field = makeField();
    void (*readPixels)(int, int, int, int, unsigned, unsigned, void*) = nullptr;
    std::string error;

    SfmlScene() {
        if (!target.create(kFrameWidth, kFrameHeight)) {
            error = "SFML cannot create a render texture";
            return;
        }
        sf::Image image;
        image.create(kPicture, kPicture, makePicture().data());
        picture.loadFromImage(image);
        picture.setSmooth(true);
        target.setActive(true);
        // Reading one pixel back waits for the GPU, as the other benchmarks do.
        readPixels =
            reinterpret_cast<decltype(readPixels)>(sf::Context::getFunction("glReadPixels"));
        if (!readPixels) error = "no glReadPixels in SFML's context";
    }

    void frame() {
        moveField(field);
        const float size = float(kPicture);
        size_t i = 0;
        for (const Sprite& p : field) {
            const float top = float(kFrameHeight) - p.y - size, bottom = top + size;
            const sf::Color c(p.r, p.g, p.b, p.a);
            const sf::Vertex corners[4] = {{{p.x, bottom}, c, {0, size}},
                                           {{p.x + size, bottom}, c, {size, size}},
                                           {{p.x + size, top}, c, {size, 0}},
                                           {{p.x, top}, c, {0, 0}}};
            for (int k : {0, 1, 2, 0, 2, 3})
                vertices[i++] = corners[k];
        }
        target.clear(sf::Color::Black);
        target.draw(vertices, sf::RenderStates(&picture));
        target.display();
        uint8_t pixel[4];
        readPixels(0, 0, 1, 1, 0x1908 /* GL_RGBA */, 0x1401 /* GL_UNSIGNED_BYTE */, pixel);
        benchmark::DoNotOptimize(pixel);
    }
};

void peerSfml10k(benchmark::State& state) {
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("SFML needs an X display: run under xvfb-run");
        return;
    }
    static SfmlThread* thread = new SfmlThread();
    static SfmlScene* scene = nullptr;
    thread->run([] {
        if (!scene) scene = new SfmlScene();
    });
    if (!scene->error.empty()) {
        state.SkipWithError(scene->error.c_str());
        return;
    }
    thread->run([] { scene->frame(); });
    for (auto _ : state)
        thread->run([] { scene->frame(); });
}

} // namespace

BENCHMARK(peerSfml10k)->Name("peer/sfml10k")->Unit(benchmark::kMillisecond)->UseRealTime();

#endif // TARVOLIN_HAVE_SFML

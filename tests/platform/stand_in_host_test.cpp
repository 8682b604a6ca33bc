// The stand-in host: the exit dialogue quits only on yes (and a page has none); the interstitial
// reports closed the given time after it first shows (a short showing by default), a host built
// without advertising lacks every advertising method, and a new run starts it afresh.
#include <gtest/gtest.h>

#include "app/stand_in_host.h"

namespace {

constexpr const char* kClass = "org/tarvolin/game/TarvolinActivity";

class StandInHostTest : public ::testing::Test {
  protected:
    StandInHost makeHost(HostSettings options) {
        return StandInHost(options, StandInHost::Hooks{
                                        [this] { return now_; },
                                        [this](const std::string& question) {
                                            questions_.push_back(question);
                                            return answer_;
                                        },
                                        [this] { ++quits_; },
                                    });
    }

    double now_ = 0;
    bool answer_ = false;
    std::vector<std::string> questions_;
    int quits_ = 0;
};

TEST_F(StandInHostTest, TheExitDialogueQuitsOnlyOnYes) {
    StandInHost host = makeHost({});
    EXPECT_EQ(host.callStaticMethod(kClass, "showExitDialogue", "()V").kind,
              engine::HostAnswer::Kind::Done);
    EXPECT_EQ(quits_, 0);
    answer_ = true;
    host.callStaticMethod(kClass, "showExitDialogue", "()V");
    EXPECT_EQ(quits_, 1);
    EXPECT_EQ(questions_,
              (std::vector<std::string>{StandInHost::kExitQuestion, StandInHost::kExitQuestion}));
}

TEST_F(StandInHostTest, AHostWithoutTheExitDialogueNeverAsks) {
    HostSettings settings;
    settings.exitDialogue = false;
    answer_ = true;
    StandInHost host = makeHost(settings);
    EXPECT_FALSE(host.callStaticMethod(kClass, "showExitDialogue", "()V").found());
    EXPECT_TRUE(questions_.empty());
    EXPECT_EQ(quits_, 0);
}

TEST_F(StandInHostTest, AHostBuiltWithoutAdvertisingLacksEveryMethod) {
    HostSettings settings;
    settings.interstitialClosedAfter.reset();
    StandInHost host = makeHost(settings);
    for (const std::string& method : advertisingMethods())
        EXPECT_FALSE(
            host.callStaticMethod(kClass, method, method == "isInterstialClosed" ? "()Z" : "()V")
                .found())
            << method;
    EXPECT_EQ(host.calls(), advertisingMethods());
}

TEST_F(StandInHostTest, TheSimulatedInterstitialClosesSecondsAfterItFirstShows) {
    HostSettings options;
    options.interstitialClosedAfter = 2.0;
    StandInHost host = makeHost(options);
    for (const char* method : {"requestNewInterstitial", "showAddBanner", "hideAddBanner"})
        EXPECT_EQ(host.callStaticMethod(kClass, method, "()V").kind, engine::HostAnswer::Kind::Done)
            << method;
    auto closed = [&] {
        const engine::HostAnswer answer =
            host.callStaticMethod(kClass, "isInterstialClosed", "()Z");
        EXPECT_EQ(answer.kind, engine::HostAnswer::Kind::Bool);
        return answer.value;
    };
    now_ = 5;
    EXPECT_FALSE(closed()) << "not shown yet";
    now_ = 6;
    host.callStaticMethod(kClass, "showAdmobInterstitial", "()V");
    now_ = 7;
    host.callStaticMethod(kClass, "showAdmobInterstitial",
                          "()V"); // showing again does not restart it
    now_ = 7.99;
    EXPECT_FALSE(closed());
    now_ = 8.0;
    EXPECT_TRUE(closed());
    EXPECT_FALSE(host.callStaticMethod(kClass, "noSuchMethod", "()V").found());

    // The next loading scene asks for a new one, which shows for its whole time again.
    now_ = 20;
    host.callStaticMethod(kClass, "requestNewInterstitial", "()V");
    EXPECT_FALSE(closed()) << "a new interstitial is closed before it showed";
    host.callStaticMethod(kClass, "showAdmobInterstitial", "()V");
    now_ = 21.99;
    EXPECT_FALSE(closed());
    now_ = 22.0;
    EXPECT_TRUE(closed());

    // A new run forgets the calls and the interstitial on show.
    host.newRun();
    EXPECT_TRUE(host.calls().empty());
    EXPECT_FALSE(closed()) << "the last run's interstitial is still shown";
}

} // namespace

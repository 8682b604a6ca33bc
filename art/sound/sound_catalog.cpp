/*
 * Binds each sound file path to a function that synthesises its clip, and brings that clip to the
 * loudness of its mix group. Small templates adapt effects, voices and tunes to the one signature
 * a recipe stores. A caller finds a recipe by path and passes it to makeLevelled, which does the
 * synthesis; looking a recipe up renders nothing. The table is constant once built at program
 * start, so pointers into it stay valid while the program runs.
 */
#include "sound/sound_catalog.h"

#include "sound/effects.h"
#include "sound/music.h"
#include "sound/voices.h"

namespace art::sound {
namespace {

// Taking the effect as a template argument gives each one its own plain function, which
// Recipe::make needs because a function pointer can carry no captured state. Only the left channel
// is filled.
template <Samples (*F)()> Clip effect() {
    Clip c;
    c.left = F();
    return c;
}

// The lookup result is dereferenced without a check, so every N used in the table must be a voice
// that voices::childVoice knows.
template <int N> Clip childVoice() {
    Clip c;
    c.left = voices::speak(*voices::childVoice(N));
    return c;
}

template <int N> Clip adultVoice() {
    Clip c;
    c.left = voices::speak(*voices::adultVoice(N));
    return c;
}

// The song is built and rendered anew on each call; nothing is cached.
template <music::Tune T> Clip tune() { return music::renderSong(music::song(T)); }

using namespace effects;
using K = SoundKind;
using G = MixGroup;

// Paths are compared exactly, so odd spellings, capitals and spaces must stay as they are. Kind
// and group are independent: the sizzle is an Effect by kind, which generate checks, but is
// levelled as Ambience.
const std::vector<Recipe> kRecipes = {
    // clang-format off
    {"sound/click.mp3", K::Effect, G::Effect, effect<buttonClick>},
    {"sound/velmar sound/click.mp3", K::Effect, G::Effect, effect<menuClick>},
    {"sound/multimedia_beep.mp3", K::Effect, G::Soft, effect<highlightBeep>},
    {"sound/sparkle.mp3", K::Effect, G::Effect, effect<sparkle>},
    {"Ballon Popup Sounds/level completion.mp3", K::Effect, G::Effect, effect<levelFanfare>},
    {"sound/game start.mp3", K::Effect, G::Effect, effect<gameStart>},
    {"sound/customer served - 3.mp3", K::Effect, G::Effect, effect<customerArrives>},
    {"sound/small_decorative_bell_ring_version_4.mp3", K::Effect, G::Effect, effect<serveBell>},
    {"sound/right item served.wav", K::Effect, G::Effect, effect<itemReady>},
    {"sound/not this.mp3", K::Effect, G::Effect, effect<notThis>},
    {"sound/crackle.mp3", K::Effect, G::Effect, effect<crackle>},
    {"sound/food burnt.mp3", K::Effect, G::Effect, effect<foodBurnt>},
    {"sound/burning item.mp3", K::Effect, G::Ambience, effect<sizzle>},
    {"sound/cooking food pick.mp3", K::Effect, G::Effect, effect<foodPick>},
    {"sound/item catch.mp3", K::Effect, G::Effect, effect<itemCatch>},
    {"sound/ketchup pick.mp3", K::Effect, G::Effect, effect<ketchupPick>},
    {"sound/salad btn.mp3", K::Effect, G::Effect, effect<saladPick>},
    {"sound/shelf btn.mp3", K::Effect, G::Effect, effect<shelfPick>},
    {"sound/metal_bin_lid_close.mp3", K::Effect, G::Effect, effect<binLid>},
    {"sound/clock ticking.mp3", K::Effect, G::Ambience, effect<clockTicking>},
    {"sound/toilet_basin_tap_on_water_run_and_switch_off.mp3", K::Effect, G::Ambience, effect<coffeeTap>},
    {"sound/sports_drinking_bottle_fill_with_water_from_tap.mp3", K::Effect, G::Ambience, effect<bottleFill>},
    {"sound/child/1.mp3", K::Voice, G::Voice, childVoice<1>},
    {"sound/child/2.mp3", K::Voice, G::Voice, childVoice<2>},
    {"sound/child/3.mp3", K::Voice, G::Voice, childVoice<3>},
    {"sound/child/4.mp3", K::Voice, G::Voice, childVoice<4>},
    {"sound/child/5.mp3", K::Voice, G::Voice, childVoice<5>},
    {"sound/child/6.mp3", K::Voice, G::Voice, childVoice<6>},
    {"sound/child/7.mp3", K::Voice, G::Voice, childVoice<7>},
    {"sound/untitled folder/1.mp3", K::Voice, G::Voice, adultVoice<1>},
    {"sound/untitled folder/2.mp3", K::Voice, G::Voice, adultVoice<2>},
    {"sound/untitled folder/3.mp3", K::Voice, G::Voice, adultVoice<3>},
    {"sound/untitled folder/4.mp3", K::Voice, G::Voice, adultVoice<4>},
    {"sound/untitled folder/5.mp3", K::Voice, G::Voice, adultVoice<5>},
    {"sound/untitled folder/6.mp3", K::Voice, G::Voice, adultVoice<6>},
    {"sound/mainmenu.mp3", K::Music, G::Music, tune<music::Tune::MainMenu>},
    {"tutorials/bg.mp3", K::Music, G::Music, tune<music::Tune::Tutorial>},
    {"sound/mainmusic.wav", K::Music, G::Music, tune<music::Tune::LevelSelect>},
    // clang-format on
};

} // namespace

const std::vector<Recipe>& recipes() { return kRecipes; }

const Recipe* findRecipe(std::string_view relPath) {
    // If a path were listed twice, the earlier entry would win.
    for (const Recipe& r : kRecipes)
        if (r.path == relPath) return &r;
    return nullptr;
}

Clip makeLevelled(const Recipe& recipe) {
    Clip clip = recipe.make();
    const MixLevel level = mixLevel(recipe.group);
    if (clip.stereo()) {
        levelStereo(clip.left, clip.right, level.peakDb, level.rmsDb);
    } else {
        // The second argument is the room between body and ceiling: for Ambience -6 - (-21) = 15
        // dB, with up to 6 dB of taming. It runs before levelSound so that the levelling works on
        // the tamed peaks.
        tamePeaks(clip.left, level.peakDb - level.rmsDb, level.tameDb);
        levelSound(clip.left, level.peakDb, level.rmsDb);
    }
    return clip;
}

} // namespace art::sound

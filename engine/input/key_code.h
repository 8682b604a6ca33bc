// Key codes the game sees. Back is the phone's back key (Escape on desktop).
#pragma once

namespace engine {

enum class KeyCode : int {
    None = 0,
    Back = 6,
    Menu = 15,
    Enter = 35,
    Space = 40,
    F11 = 57,
    Other = 1000,
};

} // namespace engine

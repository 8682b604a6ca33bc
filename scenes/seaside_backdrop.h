// The seaside scenery shared by the menu scenes: the animated backdrop of the level selection and
// the result scenes, the drifting clouds (also on the main menu) and the cook whose eyes move and
// blink (main menu and level selection).
#pragma once

#include "engine/engine.h"

class FurnishedLayer;

// The three clouds that drift from right to left, each added to `layer` at z-order 0.
void addDriftingClouds(engine::Layer* layer);

// The thirteen nodes of the seaside backdrop, added to `scene` at z-order 0 in their order. Draws
// one random number (the bird's pause) from the game's generator.
void addSeasideBackdrop(FurnishedLayer* scene);

// The main menu's own seaside: sand, water, sky, sun, clouds, ship, land, a seagull and a bird
// flying across, chairs, a palm tree and the restaurant front over all of it (fourteen nodes at
// z-order 0, in this order).
void addMainMenuBackdrop(FurnishedLayer* scene);

enum class CookStyle { MainMenu, Selection };

struct CookPieces {
    engine::Sprite* cook = nullptr;
    engine::Sprite* shadow = nullptr; // level selection only
    engine::Sprite* eyeBall = nullptr;
    engine::Sprite* lense = nullptr;
    engine::Sprite* closeEyes = nullptr;
};

// The cook added to `layer` (z-order 0), with its eye pieces as children: the pupils look left
// and right, and the eyes close for 0.4 s every 3 s.
CookPieces addCookWithMovingEyes(engine::Layer* layer, CookStyle style);

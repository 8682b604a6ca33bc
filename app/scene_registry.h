// Scenes by name, for the program's --start option and for tests: privacy, tutorial, main,
// loading, selection, playing, completed, gameover.
#pragma once

#include <string>
#include <vector>

#include "engine/engine.h"

// Creates the named scene. For "playing", `level` (1 to 45) fills the level record from the
// level table first. Null with `error` filled for an unknown name or level.
engine::Ref<engine::Scene> createSceneByName(const std::string& name, int level,
                                             std::string& error);

// The names createSceneByName accepts.
std::vector<std::string> sceneNames();

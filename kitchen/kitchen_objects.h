// The kitchen object classes in one include.
#pragma once

#include "kitchen/dishes.h"
#include "kitchen/food.h"
#include "kitchen/stations.h"

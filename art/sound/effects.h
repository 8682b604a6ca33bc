// The game's sound effects, each synthesised from scratch as a mono clip at kSampleRate.
// Every function seeds its own noise, so each always yields the same samples.
#pragma once

#include "sound/dsp.h"

namespace art::sound::effects {

// Interface and feedback sounds.
Samples buttonClick();     // every button
Samples menuClick();       // the main menu's settings buttons: rounder and bubblier
Samples highlightBeep();   // an order window lights up under a carried item
Samples sparkle();         // stars burst on the result and level-selection screens
Samples levelFanfare();    // a level is won
Samples gameStart();       // play begins after the warm-up
Samples customerArrives(); // an order window opens with a new customer
Samples serveBell();       // an order item is served
Samples itemReady();       // food is cooked, a drink machine has refilled
Samples notThis();         // a dish let go over a window whose order does not want it

// Kitchen sounds.
Samples sizzle();       // raw food lands on a pan or grill
Samples foodPick();     // a raw food is taken from the tray
Samples itemCatch();    // fries, coffee or ice cream is picked up
Samples ketchupPick();  // a ketchup bottle, burger or hot dog is picked up
Samples saladPick();    // a salad ingredient is taken
Samples shelfPick();    // a bun, pizza or plate item comes off the shelf
Samples binLid();       // an item goes in the bin
Samples crackle();      // food on a pan or grill is about to burn
Samples foodBurnt();    // food on a pan or grill has burnt: a flare of flame
Samples clockTicking(); // the last ten seconds of a level
Samples coffeeTap();    // the coffee machine refills: tap on, pour, tap off
Samples bottleFill();   // the ice-cream machine refills: a rising fill

} // namespace art::sound::effects

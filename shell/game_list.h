// Every game of the app, described once, in menu order. A new game is its own folders (games/,
// content/, its catalogue record and how-to card) plus one line here; everything else that
// names the games (the GameType enumeration and its count, the saved keys, the menu tiles and
// their accents, the how-to card titles, the story's goal, the template registration) is made
// from this list.
#pragma once

// X(code, savedKey, tile, title, icon, accent, content, counted)
//   code      the GameType member; the catalogue's "type" and the how-to card's "game" name it
//   savedKey  the key its win counters are saved under (and "howto." + it). Saves are keyed by
//             it, so it never changes once a game has shipped, whatever the code name becomes
//   tile      the short name on its menu tile
//   title     its full name, the how-to card's title
//   icon      its menu tile's sprite
//   accent    its colour (#RRGGBB)
//   content   its content builder: Register<content>Templates(Scene&) registers its templates
//   counted   true when a win counts towards the story; false for the extra game it unlocks
#define TB_GAME_LIST(X)                                                                           \
  X(Wheel, "Wheel", "Gears", "Gears", "icon_wheel", "#F5A623", Wheel, true)                       \
  X(Memory, "Memory", "Pairs", "Pairs", "icon_memory", "#7ED6DF", Memory, true)                   \
  X(LockPick, "LockPick", "Lock Pick", "Lock Pick", "icon_lock_pick", "#E056FD", LockPick, true)  \
  X(RoadRepair, "RoadRepair", "Roads", "Road Repair", "icon_road_repair", "#F0932B", RoadRepair,  \
    true)                                                                                         \
  X(Decrypter, "Decrypter", "Decrypter", "Decrypter", "icon_decrypter", "#22A6B3", Decrypter,     \
    true)                                                                                         \
  X(Labyrinth, "Labyrinth", "Labyrinth", "Labyrinth", "icon_labyrinth", "#6AB04C", Labyrinth,     \
    true)                                                                                         \
  X(Boolean, "Boolean", "Stacks", "Stacks", "icon_boolean", "#8C7AE6", Boolean, true)             \
  X(VisitOnce, "VisitOnce", "One Way", "One Way", "icon_visit_once", "#EF5C5A", VisitOnce, true)  \
  X(PatternWheel, "PatternWheel", "Rotator", "Rotator", "icon_pattern_wheel", "#F9CA24", Rotator, \
    true)                                                                                         \
  X(Slider, "Slider", "Slider", "Slider", "icon_slider", "#7F83EA", Slider, true)                 \
  X(Demo, "Demo", "Spot the Difference", "Spot the Difference", "icon_demo", "#BADC58",           \
    Difference, false)

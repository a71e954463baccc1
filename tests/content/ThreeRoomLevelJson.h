#pragma once

// A small valid level: three 10 m rooms in a row along x. Room A and B are
// joined by a gap at the far end of their wall, B and C by door 0. Room A
// holds a 3 m ledge block with no way up.
inline constexpr const char* kThreeRoomLevelJson = R"({
  "name": "ThreeRooms",
  "floors": [{"position": [0, -0.5, 0], "size": [30, 1, 10]}, {"position": [-12, 1.5, -3], "size": [3, 3, 3]}],
  "obstacles": [{"position": [8, 0.5, -3], "size": [1, 1, 1]}],
  "walls": [
    {"position": [-5, 1.5, -1], "size": [0.4, 3, 8]},
    {"position": [5, 1.5, -3], "size": [0.4, 3, 4]},
    {"position": [5, 1.5, 3], "size": [0.4, 3, 4]}
  ],
  "ramps": [],
  "boxes": [{"position": [0, 0, -3], "rotationY": 45}],
  "doors": [{"position": [5, 1, 0], "size": [2, 2, 0.2], "rotationY": 90, "checkType": "Z", "isReverse": true}],
  "hiderSpawns": [{"position": [-10, 0, 2]}, {"position": [-8, 0, 2]}],
  "seekerSpawns": [{"position": [10, 0, 2], "rotationY": 180}],
  "boosterPoints": [{"position": [0, 0, 2]}],
  "weaponPoints": [{"position": [12, 0, -2]}, {"position": [-9, 0, -3]}],
  "centerView": {"position": [0, 12, -10], "rotation": [50, 0, 0]},
  "allView": {"position": [0, 20, -14]},
  "miniMap": {"MiniMapImage": "MiniMap_ThreeRooms", "MiniMapPos": [0, 0, 0], "MiniMapCamPos": [0, 30, 0], "MiniMapCamSize": 16},
  "props": [{"name": "Rug", "position": [0, 0.01, 0], "size": [2, 0.02, 2]}, {"name": "Pillar", "position": [0, 1, 3.5], "size": [0.5, 2, 0.5], "solid": true}]
})";

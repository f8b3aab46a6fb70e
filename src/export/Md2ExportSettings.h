// How an MD2 export is made: the quantising box, how the skin is named (and written), and the player frame check.
#pragma once

#include "export/Md2ExportModel.h"

#include <string>

enum class Md2SkinNameStyle {
    GameFolder,   // the skin's path inside the game folder, as engines look skins up
    PlayerFolder, // "players/NAME/skin.pcx", as Quake II finds a player's skins
};

struct Md2ExportSettings {
    Md2BoxMode box = Md2BoxMode::PerFrame;
    Md2SkinNameStyle skinName = Md2SkinNameStyle::GameFolder;
    std::string skinPath;        // GameFolder: the skin's name inside it; empty: from where the MD2 file goes
    bool writeSkin = false;      // the skin file written beside the MD2 file under the name's last part
    std::string playerName;      // NAME in "players/NAME/"; empty: the MD2 file's folder name
    bool playerTemplate = false; // frame names by Quake II's player list, and the check against it
};

// The skin name an MD2 file stores: the path engines look the skin up by, inside the game folder.
#pragma once

#include "export/Md2ExportSettings.h"

#include <string>

// The name engines find the skin by. Player folder: "players/NAME/skin.pcx" (NAME empty: the MD2
// file's folder's name). Game folder: settings.skinPath when given, else the MD2 file's folder
// inside its game folder with the skin's file name ("models/monsters/soldier/skin.pcx"), else the
// skin's file name alone. Forward slashes always.
std::string Md2SkinName(const std::string &skinPath, const std::string &md2Path, const Md2ExportSettings &settings);

// The nearest folder holding md2Path that is a game folder: one named "baseq2", or one holding a
// "models" or "players" folder; empty when there is none.
std::string FindGameFolder(const std::string &md2Path);

// A name a game folder can hold: relative, forward slashes, no empty, "." or ".." part, and short
// enough for an MD2 skin name (63 bytes).
bool IsGameSkinPath(const std::string &path);

// The file name the skin takes when it is written beside the MD2 file: the skin name's last part.
std::string Md2SkinFileName(const std::string &skinName);

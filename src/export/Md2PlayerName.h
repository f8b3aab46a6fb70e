// What a Quake II player name may be: the one folder "players/NAME/" of the skin's name.
#pragma once

#include <string>

// One path component of ASCII letters, digits, '_' and '-': nothing that climbs out of "players/".
bool IsPlayerName(const std::string &name);

// The refusal of name, for a message: "The player name 'NAME' is not ...".
std::string PlayerNameRefusal(const std::string &name);

// Command, string, menu and dialog numbers: named once, used everywhere.
#pragma once

// Strings and resources.
constexpr unsigned IDS_OLE_INIT_FAILED = 100;
constexpr unsigned IDR_MAINFRAME = 128;
constexpr unsigned IDR_VORPELTYPE = 129;
constexpr unsigned IDS_BAD_MODEL = 1000;
constexpr unsigned IDS_NO_GL_RESOURCE = 1012;
constexpr unsigned IDS_BAD_BONE_DEFINITION = 1013;
constexpr unsigned IDS_BONE_COUNT_MISMATCH = 1018;
constexpr unsigned IDS_BAD_BONES_FILE = 1032;

// Commands (their prompts are the strings of the same number).
constexpr unsigned ID_OBJECTS_ADD_MODEL = 32773;
constexpr unsigned ID_OBJECTS_ADD_LIGHT = 32774;
constexpr unsigned ID_OBJECTS_ADD_FIGURE = 32789;

// Framework strings.
constexpr unsigned IDS_APP_TITLE = 57344;
constexpr unsigned IDS_IDLE_MESSAGE = 57345;

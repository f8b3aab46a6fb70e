// Command, string, menu and dialog numbers: named once, used everywhere.
#pragma once

// Strings and resources.
constexpr unsigned IDS_OLE_INIT_FAILED = 100;
constexpr unsigned IDR_MAINFRAME = 128;
constexpr unsigned IDR_VORPELTYPE = 129;
constexpr unsigned IDR_TOOLS = 131; // the tools toolbar and its image strip
constexpr unsigned IDS_BAD_MODEL = 1000;
constexpr unsigned IDS_NO_GL_RESOURCE = 1012;
constexpr unsigned IDS_BAD_BONE_DEFINITION = 1013;
constexpr unsigned IDS_BONE_COUNT_MISMATCH = 1018;
// The editor view's window texts, one per orientation.
constexpr unsigned IDS_VIEW_LEFT = 1022;
constexpr unsigned IDS_VIEW_RIGHT = 1023;
constexpr unsigned IDS_VIEW_TOP = 1024;
constexpr unsigned IDS_VIEW_BOTTOM = 1025;
constexpr unsigned IDS_VIEW_CUSTOM = 1026;
constexpr unsigned IDS_VIEW_FRONT = 1027;
constexpr unsigned IDS_VIEW_BACK = 1028;
constexpr unsigned IDS_BAD_BONES_FILE = 1032;
constexpr unsigned IDS_PRINT_FAILED = 1040;
// Undo steps' names, the Undo and Redo items, the Undo History and the object Properties dialog.
constexpr unsigned IDS_STEP_MOVE = 1150;
constexpr unsigned IDS_STEP_ROTATE = 1151;
constexpr unsigned IDS_STEP_VERTEX_MOVE = 1152;
constexpr unsigned IDS_STEP_BONE_MOVE = 1153;
constexpr unsigned IDS_STEP_BONE_ROTATION = 1154;
constexpr unsigned IDS_STEP_BONE_POSITION = 1155;
constexpr unsigned IDS_STEP_ASSIGN_VERTICES = 1156;
constexpr unsigned IDS_STEP_PROPERTIES = 1157;
constexpr unsigned IDS_STEP_ADD_MODEL = 1158;
constexpr unsigned IDS_STEP_ADD_FIGURE = 1159;
constexpr unsigned IDS_STEP_DELETE = 1160;
constexpr unsigned IDS_STEP_CUT = 1161;
constexpr unsigned IDS_STEP_PASTE = 1162;
constexpr unsigned IDS_UNDO_ITEM = 1163;
constexpr unsigned IDS_REDO_ITEM = 1164;
// The animation: where the slider stands, keyframe names, and its undo steps.
constexpr unsigned IDS_FRAME_KEYFRAME = 1300;
constexpr unsigned IDS_FRAME_BETWEEN = 1301;
constexpr unsigned IDS_KEYFRAME_INSERTED = 1302;
constexpr unsigned IDS_BAD_FRAME_NAME = 1303;
constexpr unsigned IDS_STEP_ADD_KEYFRAME = 1304;
constexpr unsigned IDS_STEP_DELETE_KEYFRAME = 1305;
constexpr unsigned IDS_STEP_KEYFRAME_PROPERTIES = 1306;
constexpr unsigned IDS_STEP_ANIMATION_SETTINGS = 1307;
constexpr unsigned IDS_STEP_MD2_FRAME = 1308;
// Loop's frames back to the first keyframe, the player template's step and the runs.
constexpr unsigned IDS_LOOP_EFFECT = 1309;
constexpr unsigned IDS_STEP_PLAYER_TEMPLATE = 1310;
constexpr unsigned IDS_STEP_NEW_RUN = 1311;
constexpr unsigned IDS_STEP_MOVE_KEYFRAME = 1312;
constexpr unsigned IDS_BAD_RUN_NAME = 1313;
// The status bar after Loop is set, after the player template, and after a run is named.
constexpr unsigned IDS_LOOP_ON_STATUS = 1314;
constexpr unsigned IDS_LOOP_OFF_STATUS = 1315;
constexpr unsigned IDS_PLAYER_TEMPLATE_DONE = 1316;
constexpr unsigned IDS_RUN_STARTED = 1317;
constexpr unsigned IDS_RUN_CLEARED = 1318;
// Beside Loop in the Options dialog.
constexpr unsigned IDS_LOOP_EFFECT_OPTION = 1319;
constexpr unsigned IDS_UNDO_HISTORY_TITLE = 1165;
constexpr unsigned IDS_UNDO_HISTORY_START = 1166;
constexpr unsigned IDS_PASTE_REFUSED = 1167;
constexpr unsigned IDS_PASTE_NOTES = 1168;
// A picked file that is a folder, device, pipe or socket; a skin no texture here can hold.
constexpr unsigned IDS_NOT_A_REGULAR_FILE = 1190;
// A skin the user picked that could not be used: its path, then the reason.
constexpr unsigned IDS_SKIN_REFUSED = 1191;
// An MD2 model opened as a scene: the status bar's word on its skin.
constexpr unsigned IDS_MODEL_SKIN_BESIDE = 1230;
constexpr unsigned IDS_MODEL_NO_SKIN = 1231;
// The import of exchange formats: a file that could not be imported (its path, the reason),
// the question of one object or several, a texture not found or not readable, the wait's label,
// animation keys past what the keyframes hold.
constexpr unsigned IDS_IMPORT_FAILED = 1520;
constexpr unsigned IDS_IMPORT_MESHES_QUESTION = 1521;
constexpr unsigned IDS_IMPORT_TEXTURE_MISSING = 1522;
constexpr unsigned IDS_IMPORT_TEXTURE_REFUSED = 1523;
constexpr unsigned IDS_IMPORT_WAIT = 1524;
constexpr unsigned IDS_IMPORT_KEYS_HELD = 1525;
// The MD2 export: nothing to export, its dialog's title, warnings to accept ("%1"), success.
constexpr unsigned IDS_EXPORT_NO_OBJECT = 1400;
constexpr unsigned IDS_EXPORT_TITLE = 1401;
constexpr unsigned IDS_EXPORT_WARNINGS = 1402;
constexpr unsigned IDS_EXPORT_DONE = 1403;
constexpr unsigned IDS_EXPORT_SKIN_PATH = 1404;
constexpr unsigned IDS_EXPORT_BAD_SKIN_PATH = 1405;
// The glTF export: nothing to export, its dialog's title, success ("%1" what, "%2" where), its notes.
constexpr unsigned IDS_GLTF_EXPORT_NO_OBJECT = 1410;
constexpr unsigned IDS_GLTF_EXPORT_TITLE = 1411;
constexpr unsigned IDS_GLTF_EXPORT_DONE = 1412;
constexpr unsigned IDS_GLTF_EXPORT_NOTES = 1413;
// Rigging: a figure without a bones file, the bone edits' refusals, their undo steps, the bones file save.
constexpr unsigned IDS_BARE_FIGURE = 1500;
constexpr unsigned IDS_STEP_ADD_BONE = 1541;
constexpr unsigned IDS_STEP_DELETE_BONE = 1542;
constexpr unsigned IDS_STEP_REPARENT = 1543;
constexpr unsigned IDS_STEP_RENAME_BONE = 1544;
constexpr unsigned IDS_STEP_ASSIGN = 1545;
constexpr unsigned IDS_STEP_NORMALISE_WEIGHTS = 1546;
constexpr unsigned IDS_RIG_NO_BONE = 1550;
constexpr unsigned IDS_RIG_ROOT_BONE = 1551;
constexpr unsigned IDS_RIG_DEFAULT_BONE = 1552;
constexpr unsigned IDS_RIG_NOT_IN_TREE = 1553;
constexpr unsigned IDS_RIG_SAME_PARENT = 1554;
constexpr unsigned IDS_RIG_CYCLE = 1555;
constexpr unsigned IDS_RIG_TOO_MANY_BONES = 1556;
constexpr unsigned IDS_RIG_EMPTY_NAME = 1557;
constexpr unsigned IDS_RIG_CONTROL_CHARACTER = 1558;
constexpr unsigned IDS_RIG_BAD_WEIGHT = 1559;
constexpr unsigned IDS_RIG_NO_WEIGHTS = 1560;
constexpr unsigned IDS_BONES_SAVED = 1561;
constexpr unsigned IDS_BONES_SAVE_FAILED = 1562;
constexpr unsigned IDS_BONES_RENUMBERED = 1563;
constexpr unsigned IDS_BONE_LIMITS_HELD = 1564;
constexpr unsigned IDS_ADD_BONE_CLICK = 1565;
// Lights: the add step's name, and the status bar's word on lights past what OpenGL lights at once.
constexpr unsigned IDS_STEP_ADD_LIGHT = 1580;
constexpr unsigned IDS_LIGHTS_LEFT_OUT = 1581;

// Commands (their prompts are the strings of the same number).
constexpr unsigned ID_OBJECTS_ADD_MODEL = 32773;
constexpr unsigned ID_OBJECTS_ADD_LIGHT = 32774;
constexpr unsigned ID_OBJECTS_ADD_FIGURE = 32789;
// The editor view's commands.
constexpr unsigned ID_OBJECTS_DELETE = 32772;
constexpr unsigned ID_VIEW_WIREFRAME = 32776;
constexpr unsigned ID_VIEW_WIREFRAME_NO_BACK = 32777;
constexpr unsigned ID_VIEW_SHADED = 32778;
constexpr unsigned ID_VIEW_TEXTURED = 32779;
constexpr unsigned ID_TOOL_SELECT = 32781;
constexpr unsigned ID_TOOL_DEFAULT_SELECT = 32782;
constexpr unsigned ID_TOOL_MOVE = 32783;
constexpr unsigned ID_TOOL_ROTATE = 32784;
constexpr unsigned ID_TOOL_SIZE = 32785;
constexpr unsigned ID_AXIS_Z = 32786;
constexpr unsigned ID_AXIS_X = 32787;
constexpr unsigned ID_AXIS_Y = 32788;
constexpr unsigned ID_OBJECTS_PROPERTIES = 32792;
constexpr unsigned ID_VIEW_ORIENT_LEFT = 32799;
constexpr unsigned ID_VIEW_ORIENT_RIGHT = 32800;
constexpr unsigned ID_VIEW_ORIENT_TOP = 32801;
constexpr unsigned ID_VIEW_ORIENT_BOTTOM = 32802;
constexpr unsigned ID_EDIT_SELECT_ALL = 32806;
constexpr unsigned ID_EDIT_DESELECT_ALL = 32808;
constexpr unsigned IDS_NO_VIEW_DC = 32814; // a string among the commands
constexpr unsigned ID_BONES_ASSIGN_VERTICES = 32817;
constexpr unsigned ID_BONES_SHOW_ASSIGNMENT = 32818;
constexpr unsigned ID_AXIS_XY = 32819;
constexpr unsigned ID_EDIT_UNDO_HISTORY = 32850;
constexpr unsigned ID_FRAMES_PLAY = 32870;
constexpr unsigned ID_FRAMES_NEW_RUN = 32871;
constexpr unsigned ID_FRAMES_PLAYER_TEMPLATE = 32872;
// The View menu's animation aids: ghosts of the neighbouring keyframes, the timeline strip.
constexpr unsigned ID_VIEW_ONION_SKIN = 32873;
constexpr unsigned ID_VIEW_TIMELINE = 32874;
constexpr unsigned ID_FILE_EXPORT_MD2 = 32880;
constexpr unsigned ID_FILE_EXPORT_GLTF = 32881;
constexpr unsigned ID_VIEW_FRAME_ALL = 32920;
constexpr unsigned ID_VIEW_FRAME_SELECTED = 32921;
// The orientations beside the first four, and the view's ground grid and axes.
constexpr unsigned ID_VIEW_ORIENT_FRONT = 32922;
constexpr unsigned ID_VIEW_ORIENT_BACK = 32923;
constexpr unsigned ID_VIEW_GRID = 32924;
constexpr unsigned ID_VIEW_AXES = 32925;
// Rigging: the Objects > Bones items beside Assign and Show.
constexpr unsigned ID_BONES_ADD = 32900;
constexpr unsigned ID_BONES_DELETE = 32901;
constexpr unsigned ID_BONES_REPARENT = 32902;
constexpr unsigned ID_BONES_RENAME = 32903;
constexpr unsigned ID_BONES_ASSIGN_WEIGHT = 32904;
constexpr unsigned ID_BONES_NORMALISE = 32905;
constexpr unsigned ID_BONES_SAVE = 32906;
constexpr unsigned ID_BONES_COLOURS = 32907;
// The main frame's commands and controls; no item or button carries the strings 32771, 32780, 32790.
constexpr unsigned IDS_ADD_NEW_MODEL = 32771;
constexpr unsigned IDS_SELECT_MODE = 32780;
constexpr unsigned IDS_ADD_CAMERA = 32790;
constexpr unsigned ID_EDIT_SELECT_BY_NAME = 32791;
constexpr unsigned ID_TOOLS_RENDER = 32793;
constexpr unsigned ID_TOOLS_CONFIGURE_RENDERER = 32794;
constexpr unsigned ID_TOOLS_OPTIONS = 32795;
constexpr unsigned ID_FRAMES_PROPERTIES = 32803;
constexpr unsigned ID_FRAMES_DELETE = 32804;
constexpr unsigned ID_FRAMES_ADD = 32810;
constexpr unsigned ID_OBJECTS_IK = 65535; // the menu item's own number, kept
constexpr int IDC_SELECTION_MODE = 32796;
constexpr int IDC_FRAME_SLIDER = 32797;
constexpr int IDC_FRAME_SCROLL = 32812;
constexpr int IDC_STEPS = 32813;

// Framework strings.
constexpr unsigned IDS_APP_TITLE = 57344;
constexpr unsigned IDS_IDLE_MESSAGE = 57345;

// Framework commands (File, Edit, Window, View, Help) and their menu and bar numbers.
constexpr unsigned ID_FILE_NEW = 57600;
constexpr unsigned ID_FILE_OPEN = 57601;
constexpr unsigned ID_FILE_CLOSE = 57602;
constexpr unsigned ID_FILE_SAVE = 57603;
constexpr unsigned ID_FILE_SAVE_AS = 57604;
constexpr unsigned ID_FILE_PRINT_SETUP = 57606;
constexpr unsigned ID_FILE_PRINT = 57607;
constexpr unsigned ID_FILE_PRINT_DIRECT = 57608;
constexpr unsigned ID_FILE_PRINT_PREVIEW = 57609;
constexpr unsigned ID_FILE_MRU_FILE1 = 57616; // "Recent File": entries 1 to 4 are 57616 to 57619
constexpr unsigned ID_FILE_MRU_FILE4 = 57619;
constexpr unsigned ID_EDIT_COPY = 57634;
constexpr unsigned ID_EDIT_CUT = 57635;
constexpr unsigned ID_EDIT_PASTE = 57637;
constexpr unsigned ID_EDIT_UNDO = 57643;
constexpr unsigned ID_EDIT_REDO = 57644;
constexpr unsigned ID_WINDOW_NEW = 57648;
constexpr unsigned ID_WINDOW_ARRANGE = 57649;
constexpr unsigned ID_WINDOW_CASCADE = 57650;
constexpr unsigned ID_WINDOW_TILE_HORZ = 57651;
constexpr unsigned ID_APP_ABOUT = 57664;
constexpr unsigned ID_APP_EXIT = 57665;
constexpr unsigned ID_HELP_FINDER = 57667;
constexpr unsigned ID_CONTEXT_HELP = 57669;
constexpr unsigned ID_HELP = 57670;
constexpr unsigned ID_DEFAULT_HELP = 57671;
constexpr unsigned ID_NEXT_PANE = 57680;
constexpr unsigned ID_PREV_PANE = 57681;
constexpr unsigned ID_SEPARATOR = 0; // the status bar's message pane
constexpr unsigned ID_INDICATOR_CAPS = 59137;
constexpr unsigned ID_INDICATOR_NUM = 59138;
constexpr unsigned ID_INDICATOR_SCRL = 59139;
constexpr unsigned ID_VIEW_TOOLBAR = 59392;    // also the standard toolbar id
constexpr unsigned ID_VIEW_STATUS_BAR = 59393; // also the status bar's id
constexpr unsigned IDW_REBAR = 59396;
constexpr unsigned IDW_DIALOGBAR = 59397;

// Framework prompts.
constexpr unsigned IDP_FAILED_TO_OPEN_DOC = 61700;
constexpr unsigned IDP_FAILED_TO_SAVE_DOC = 61701;
constexpr unsigned IDP_ASK_TO_SAVE = 61702;
constexpr unsigned IDP_FAILED_TO_CREATE_DOC = 61703;
constexpr unsigned IDS_UNTITLED = 61704;
constexpr unsigned IDS_ALL_FILES_FILTER = 61705;
// Several files opened at once: "%1" of the "%2" did not open; their messages follow.
constexpr unsigned IDS_FILES_NOT_OPENED = 61706;

// Prompts of the dialogs' integer fields.
constexpr unsigned IDS_PROMPT_INTEGER = 61800;
constexpr unsigned IDS_PROMPT_INTEGER_RANGE = 61801;

// Scene files: what an open or a save could not do ("%1" the file, "%2" the reason).
constexpr unsigned IDS_SCENE_NOT_A_SCENE = 61901;
constexpr unsigned IDS_SCENE_DAMAGED = 61902;
constexpr unsigned IDS_SCENE_NEWER_VERSION = 61903;
constexpr unsigned IDS_SCENE_OPEN_NOTES = 61904;
constexpr unsigned IDS_SCENE_SAVE_FAILED = 61905;
constexpr unsigned IDS_SCENE_UNREADABLE = 61906;

// Dialogs, their controls and their strings.
constexpr unsigned IDD_ABOUTBOX = 100;
constexpr unsigned IDD_SELECT_OBJECTS = 136;
constexpr unsigned IDD_OPTIONS = 137;
constexpr unsigned IDD_POSITION = 138;
constexpr int IDC_ORIENT_X = 1012;
constexpr int IDC_ORIENT_Y = 1013;
constexpr int IDC_ORIENT_Z = 1014;
constexpr int IDC_TRANS_X = 1015;
constexpr int IDC_TRANS_Y = 1016;
constexpr int IDC_TRANS_Z = 1017;
constexpr int IDC_LIMIT_MIN_X = 1030;
constexpr int IDC_LIMIT_MIN_Y = 1031;
constexpr int IDC_LIMIT_MIN_Z = 1032;
constexpr int IDC_LIMIT_MAX_X = 1033;
constexpr int IDC_LIMIT_MAX_Y = 1034;
constexpr int IDC_LIMIT_MAX_Z = 1035;
constexpr int IDC_IK_ROOT = 1036;
constexpr int IDC_OUTPUT_TYPE = 32798;
constexpr int IDC_INFO_LIST = 32805;
constexpr int IDC_OBJECT_LIST = 32807;
constexpr int IDC_OPTIONS_TAB = 32809;
constexpr int IDC_CONFIGURE = 32811;
constexpr int IDC_ANIMATION_LOOP = 1312;
constexpr int IDC_ANIMATION_RATE = 1313;
constexpr int IDC_ANIMATION_LOOP_EFFECT = 1314;
constexpr unsigned IDS_OPTIONS_PAGE = 1014;
constexpr unsigned IDS_GL_RENDERER = 1016;
constexpr unsigned IDS_GL_VENDOR = 1017;
constexpr unsigned IDS_GL_VERSION = 1020;

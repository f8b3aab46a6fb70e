// Layouts of the program's dialogs: controls, texts and places in dialog units, template order.
#pragma once

#include "res/ResourceIds.h"

namespace res {

// Control ids shared by every template.
constexpr int kNoControlId = -1; // static texts, group boxes and icons nobody addresses
constexpr int kOkControlId = 1;
constexpr int kCancelControlId = 2;

struct DialogRect {
    int x, y, width, height;
};

struct PixelRect {
    int x, y, width, height;
};

struct DialogControl {
    int id;
    const char *text;
    DialogRect rect;
};

struct DialogTemplate {
    unsigned id;
    const char *caption;
    int width, height;
};

// Dialog units are a fraction of the dialog font's character size; these factors suit the
// toolkit's default font, so that the templates' texts fit their controls.
constexpr double kPixelsPerDialogUnitX = 1.75;
constexpr double kPixelsPerDialogUnitY = 1.75;

constexpr int ToPixelsX(int units) { return static_cast<int>(units * kPixelsPerDialogUnitX + 0.5); }
constexpr int ToPixelsY(int units) { return static_cast<int>(units * kPixelsPerDialogUnitY + 0.5); }
constexpr PixelRect ToPixels(DialogRect r) {
    return {ToPixelsX(r.x), ToPixelsY(r.y), ToPixelsX(r.width), ToPixelsY(r.height)};
}

// Dialog 100: the About box.
namespace about {
constexpr DialogTemplate kDialog{IDD_ABOUTBOX, "About Vorpelan", 235, 188};
constexpr DialogControl kIcon{kNoControlId, "", {11, 17, 20, 20}};
constexpr DialogControl kVersionText{kNoControlId, "Vorpelan Version 1.0", {40, 10, 68, 8}};
constexpr DialogControl kOk{kOkControlId, "OK", {171, 167, 57, 14}};
constexpr DialogControl kInfoCaption{kNoControlId, "OpenGL information:", {7, 105, 221, 9}};
constexpr DialogControl kInfoList{IDC_INFO_LIST, "", {7, 116, 221, 42}};
} // namespace about

// Dialog 136: choosing names from a list.
namespace selectobjects {
constexpr DialogTemplate kDialog{IDD_SELECT_OBJECTS, "Select objects", 211, 186};
constexpr DialogControl kOk{kOkControlId, "OK", {101, 165, 50, 14}};
constexpr DialogControl kCancel{kCancelControlId, "Cancel", {154, 165, 50, 14}};
constexpr DialogControl kPrompt{kNoControlId, "Select objects by name:", {7, 7, 197, 9}};
constexpr DialogControl kObjectList{IDC_OBJECT_LIST, "", {7, 17, 197, 140}};
} // namespace selectobjects

// Dialog 137: the Options dialog.
namespace options {
constexpr DialogTemplate kDialog{IDD_OPTIONS, "Dialog", 230, 218};
constexpr DialogControl kOk{kOkControlId, "OK", {119, 197, 50, 14}};
constexpr DialogControl kCancel{kCancelControlId, "Cancel", {173, 197, 50, 14}};
constexpr DialogControl kTabs{IDC_OPTIONS_TAB, "Tab1", {7, 7, 216, 184}};
constexpr DialogControl kAnimationGroup{kNoControlId, "Animation properties", {13, 27, 188, 66}};
constexpr DialogControl kOutputType{IDC_OUTPUT_TYPE, "Type: AVI", {20, 38, 119, 19}};
constexpr DialogControl kConfigure{IDC_CONFIGURE, "&Configure", {149, 39, 44, 14}};
// The animation's own properties, below the output type.
constexpr DialogControl kLoop{IDC_ANIMATION_LOOP, "&Loop", {20, 62, 40, 10}};
constexpr DialogControl kRateLabel{kNoControlId, "&Frames per second:", {70, 63, 70, 8}};
constexpr DialogControl kRate{IDC_ANIMATION_RATE, "", {149, 61, 44, 12}};
// What Loop does to the length, under it.
constexpr DialogControl kLoopEffect{IDC_ANIMATION_LOOP_EFFECT, "", {20, 77, 175, 10}};
} // namespace options

// Dialog 138: a bone's orientation, translation and rotation limits.
namespace position {
constexpr DialogTemplate kDialog{IDD_POSITION, "Position", 191, 240};
constexpr DialogControl kOk{kOkControlId, "OK", {134, 7, 50, 14}};
constexpr DialogControl kCancel{kCancelControlId, "Cancel", {134, 24, 50, 14}};
constexpr DialogControl kOrientationGroup{kNoControlId, "Orientation", {7, 7, 116, 67}};
constexpr DialogControl kOrientXLabel{kNoControlId, "X:", {15, 23, 8, 8}};
constexpr DialogControl kOrientXEdit{IDC_ORIENT_X, "", {27, 20, 43, 13}};
constexpr DialogControl kOrientYLabel{kNoControlId, "Y:", {15, 39, 8, 8}};
constexpr DialogControl kOrientYEdit{IDC_ORIENT_Y, "", {27, 36, 43, 13}};
constexpr DialogControl kOrientZLabel{kNoControlId, "Z:", {15, 55, 9, 8}};
constexpr DialogControl kOrientZEdit{IDC_ORIENT_Z, "", {27, 52, 43, 13}};
constexpr DialogControl kTranslationGroup{kNoControlId, "Translation", {7, 77, 116, 67}};
constexpr DialogControl kTransXLabel{kNoControlId, "X:", {15, 93, 8, 8}};
constexpr DialogControl kTransXEdit{IDC_TRANS_X, "", {27, 90, 43, 13}};
constexpr DialogControl kTransYLabel{kNoControlId, "Y:", {15, 109, 8, 8}};
constexpr DialogControl kTransYEdit{IDC_TRANS_Y, "", {27, 106, 43, 13}};
constexpr DialogControl kTransZLabel{kNoControlId, "Z:", {15, 125, 9, 8}};
constexpr DialogControl kTransZEdit{IDC_TRANS_Z, "", {27, 122, 43, 13}};
// The rotation limits, least and most degrees per axis (both 0: the axis turns freely).
constexpr DialogControl kLimitsGroup{kNoControlId, "Limits (degrees)", {7, 147, 177, 71}};
constexpr DialogControl kLimitMinLabel{kNoControlId, "least", {27, 158, 43, 8}};
constexpr DialogControl kLimitMaxLabel{kNoControlId, "most", {75, 158, 43, 8}};
constexpr DialogControl kLimitXLabel{kNoControlId, "X:", {15, 171, 8, 8}};
constexpr DialogControl kLimitMinXEdit{IDC_LIMIT_MIN_X, "", {27, 168, 43, 13}};
constexpr DialogControl kLimitMaxXEdit{IDC_LIMIT_MAX_X, "", {75, 168, 43, 13}};
constexpr DialogControl kLimitYLabel{kNoControlId, "Y:", {15, 187, 8, 8}};
constexpr DialogControl kLimitMinYEdit{IDC_LIMIT_MIN_Y, "", {27, 184, 43, 13}};
constexpr DialogControl kLimitMaxYEdit{IDC_LIMIT_MAX_Y, "", {75, 184, 43, 13}};
constexpr DialogControl kLimitZLabel{kNoControlId, "Z:", {15, 203, 9, 8}};
constexpr DialogControl kLimitMinZEdit{IDC_LIMIT_MIN_Z, "", {27, 200, 43, 13}};
constexpr DialogControl kLimitMaxZEdit{IDC_LIMIT_MAX_Z, "", {75, 200, 43, 13}};
// An IK drag of a bone below this one turns the bones up to it, itself included.
constexpr DialogControl kIkRootCheck{IDC_IK_ROOT, "&IK root: IK drags below turn up to here", {7, 223, 177, 10}};
} // namespace position

} // namespace res

// Render settings under their own group of the program's settings.
#include "ui/render/RenderSettingsStore.h"

#include "fw/docview/SettingsStore.h"

namespace render {

namespace {

// Stores a RenderSettings in the program's settings and reads it back, with one key to a field.
// Loading starts from a default-constructed RenderSettings and replaces its fields one after
// another, so a missing or unusable number leaves that field at its default while the others still
// load. Saving and loading share these key names: renaming one makes values already stored under
// it unreachable.
constexpr const char *kGroup = "Renderer";
constexpr const char *kWidth = "Width";
constexpr const char *kHeight = "Height";
constexpr const char *kMode = "Mode";
constexpr const char *kTransparent = "Transparent";
constexpr const char *kBackground = "Background";
constexpr const char *kSamples = "Samples";
constexpr const char *kVideo = "Video";

} // namespace

RenderSettings LoadRenderSettings() {
    const std::unique_ptr<QSettings> store = fw::OpenProgramSettings(kGroup);
    RenderSettings out;
    out.width = fw::BoundedSetting(*store, kWidth, kMinFrameSide, kMaxFrameSide, out.width);
    out.height = fw::BoundedSetting(*store, kHeight, kMinFrameSide, kMaxFrameSide, out.height);
    // A missing key reads as the default mode's own name, so it takes the same path through the
    // parser as a stored one.
    RenderModeFromName(store->value(kMode, RenderModeName(out.mode)).toString().toStdString(), out.mode);
    out.transparent = store->value(kTransparent, out.transparent).toBool();
    bool number = false;
    // toUInt gives 0 for a value it cannot convert, and number keeps that 0 from passing for a
    // stored colour. The alpha is then forced to full: 0x00336699 becomes 0xFF336699.
    const uint background = store->value(kBackground, out.background).toUInt(&number);
    if (number)
        out.background = background | 0xFF000000u;
    out.samples = fw::BoundedSetting(*store, kSamples, 0, kMaxSamples, out.samples);
    // The range check comes before the cast, so an unknown number does not become a VideoKind. It
    // relies on None being the first enumerator and WebM the last.
    out.video =
        static_cast<VideoKind>(fw::BoundedSetting(*store, kVideo, static_cast<int>(VideoKind::None),
                                                  static_cast<int>(VideoKind::WebM), static_cast<int>(out.video)));
    return out;
}

void SaveRenderSettings(const RenderSettings &settings) {
    const std::unique_ptr<QSettings> store = fw::OpenProgramSettings(kGroup);
    store->setValue(kWidth, settings.width);
    store->setValue(kHeight, settings.height);
    store->setValue(kMode, QString::fromUtf8(RenderModeName(settings.mode)));
    store->setValue(kTransparent, settings.transparent);
    store->setValue(kBackground, static_cast<uint>(settings.background));
    store->setValue(kSamples, settings.samples);
    // Stored as a number, unlike the mode, so reordering VideoKind would change what saved
    // settings mean.
    store->setValue(kVideo, static_cast<int>(settings.video));
}

} // namespace render

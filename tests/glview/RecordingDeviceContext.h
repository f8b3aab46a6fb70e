// A device context for tests: answers as configured, records its calls, binds an offscreen GL context.
#pragma once

#include "OffscreenGL.h"
#include "glview/DeviceContext.h"

#include <string>
#include <vector>

namespace testsupport {

// Stands in for a window's device context. Tests set the public answer fields before handing it
// over and read the recorded ones afterwards. The gl, log and destroyed pointers are borrowed and
// must outlive it.
class RecordingDeviceContext : public CDeviceContext {
public:
    // gl may be null: CreateContext then answers none.
    explicit RecordingDeviceContext(OffscreenGL *gl, std::vector<std::string> *log = nullptr, bool *destroyed = nullptr)
        : gl(gl), log(log ? log : &ownLog), destroyed(destroyed) {}
    // Reports through a flag outside the object, because after deletion the object itself cannot
    // be asked. Nothing is logged, so DeleteContext stays the last log entry when a view is
    // destroyed.
    ~RecordingDeviceContext() override {
        if (destroyed)
            *destroyed = true;
    }

    std::int32_t ChoosePixelFormat(const PixelFormatDescriptor &pfd) override {
        // Keeps a copy, so the request can be compared after the caller's descriptor is gone.
        requested = pfd;
        log->push_back("ChoosePixelFormat");
        return chooseAnswer;
    }
    std::int32_t SetPixelFormat(std::int32_t format, const PixelFormatDescriptor &) override {
        setFormat = format;
        log->push_back("SetPixelFormat");
        return setAnswer;
    }
    // Not logged, so tests that compare the whole log do not see format queries.
    std::int32_t DescribePixelFormat(PixelFormatDescriptor *pfd) override {
        *pfd = described;
        return 1;
    }
    std::int32_t SelectPalette(const CLogicalPalette &palette, bool background) override {
        selectedEntries = palette.entries.size();
        selectedInBackground = background;
        log->push_back("SelectPalette");
        return 1;
    }
    std::int32_t RealizePalette() override {
        log->push_back("RealizePalette");
        return 1;
    }
    RenderingContextHandle CreateContext() override {
        log->push_back("CreateContext");
        // The handle is the OffscreenGL itself, which still belongs to the test. A null or
        // unusable one gives the no-context answer.
        return gl && gl->ok() ? gl : nullptr;
    }
    std::int32_t MakeCurrent(RenderingContextHandle context) override {
        log->push_back(context ? "MakeCurrent" : "MakeCurrent(none)");
        // A null handle means release, which is logged under its own name so that tests can tell
        // the two apart.
        if (!context) {
            OffscreenGL::ReleaseCurrent();
            return 1;
        }
        // The cast relies on the handle having come from CreateContext above.
        return static_cast<OffscreenGL *>(context)->MakeCurrent() ? 1 : 0;
    }
    // Only logs: the GL context lives on until the test's OffscreenGL is destroyed.
    std::int32_t DeleteContext(RenderingContextHandle) override {
        log->push_back("DeleteContext");
        return 1;
    }
    std::int32_t SwapBuffers() override {
        log->push_back("SwapBuffers");
        return 1;
    }
    double DevicePixelRatio() const override { return pixelRatio; }

    // 1 is success; a test sets 0 to make the matching call fail.
    std::int32_t chooseAnswer = 1;
    std::int32_t setAnswer = 1;
    PixelFormatDescriptor described{};
    PixelFormatDescriptor requested{};
    std::int32_t setFormat = 0;
    std::size_t selectedEntries = 0;
    // Starts as true so that a foreground selection visibly changes it.
    bool selectedInBackground = true;
    double pixelRatio = 1.0;

private:
    OffscreenGL *gl;
    std::vector<std::string> ownLog;
    // Points at ownLog when the test passes no log, so calls can be recorded without a null check.
    // A copied object would still point at the first one's log.
    std::vector<std::string> *log;
    bool *destroyed;
};

} // namespace testsupport

// Memory the undo stack holds: 1,000 steps of object and bone drags on the sample figures, and rigging steps past its
// limit.
#include "BenchNames.h"
#include "BenchScene.h"
#include "doc/VorpelanDoc.h"
#include "doc/undo/RigCommands.h"
#include "skeleton/Figure.h"

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstddef>
#include <memory>
#include <new>
#include <vector>

namespace {

constexpr int kSteps = 1000;
constexpr int kMovesPerDrag = 4;
constexpr double kBytesPerMegabyte = 1024.0 * 1024.0;

// Bytes the allocator has handed out and not had back.
std::size_t HeapInUse() { return mallinfo2().uordblks; }

// A document of its own without a view: a step's push renders every view, and the figure is what the
// stack keeps, not the drawing.
std::unique_ptr<CVorpelanDoc> FigureDocument(benchmark::State &state) {
    auto document = std::make_unique<CVorpelanDoc>();
    for (std::int32_t n = 0; n < kBenchFigureCount; ++n) {
        auto *figure = new (std::nothrow) CFigure;
        if (!figure || figure->LoadModel(SamplePath("figure.md2")) != 1) {
            delete figure;
            state.SkipWithError("cannot load the sample figure");
            return nullptr;
        }
        document->objects.AddTail(figure);
        if (figure->skeleton.LoadBones(SamplePath("figure.bon"), figure->GetVertexCount()) != 1) {
            state.SkipWithError("cannot load the sample bones");
            return nullptr;
        }
        figure->SetSelected(1);
        // Every figure turns a bone of its own in Bones mode.
        figure->skeleton.selectedBone = figure->skeleton.bones[1 + n % (figure->skeleton.boneCount - 1)].id;
    }
    return document;
}

// One drag as the view runs it: press, moves, release; every object's DragTransform at each move.
void Drag(CVorpelanDoc &document, scene::SelectionMode mode, scene::EditTool tool, int step) {
    EditContext ctx{};
    ctx.selectionMode = mode;
    ctx.axisLock = scene::AxisLock::X;
    ctx.dragAxisX = {1.0f, 0.0f, 0.0f};
    ctx.dragAxisY = {0.0f, 0.0f, 1.0f};
    ctx.previous = {300, 200};
    document.BeginDrag(mode, tool);
    for (int move = 1; move <= kMovesPerDrag; ++move) {
        ctx.current = {ctx.previous.x + 1 + step % 3, ctx.previous.y - 1};
        for (CSceneObject *object : document.objects)
            object->DragTransform(tool, &ctx);
        ctx.previous = ctx.current;
    }
    document.EndDrag();
}

// Half the steps move every figure, half turn a bone of each: the stack's growth over them.
void BM_UndoStackMemory(benchmark::State &state) {
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<CVorpelanDoc> document = FigureDocument(state);
        if (!document)
            return;
        const std::size_t before = HeapInUse();
        state.ResumeTiming();
        for (int step = 0; step < kSteps; ++step) {
            if (step % 2 == 0)
                Drag(*document, scene::SelectionMode::Objects, scene::EditTool::Move, step);
            else
                Drag(*document, scene::SelectionMode::Bones, scene::EditTool::Rotate, step);
        }
        state.PauseTiming();
        const double bytes = static_cast<double>(HeapInUse() - before);
        state.counters["steps"] = document->undoStack.count();
        state.counters["stack_MB"] = bytes / kBytesPerMegabyte;
        state.counters["bytes_per_step"] = bytes / kSteps;
        document.reset();
        state.ResumeTiming();
    }
}

// Bones added and deleted between the drags: add a bone under a figure's selected bone, turn it (and
// every figure's selected bone) by a drag, delete it again, move every figure. Twice the stack's limit
// of steps: once the stack is full it drops a step for each one pushed, so the heap must stay where the
// first limit's worth of steps left it.
void BM_RiggingUndoMemory(benchmark::State &state) {
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<CVorpelanDoc> document = FigureDocument(state);
        if (!document)
            return;
        const std::size_t before = HeapInUse();
        std::size_t full = before;
        std::vector<CFigure *> figures;
        std::int32_t bonesAtStart = 0;
        for (CSceneObject *object : document->objects) {
            figures.push_back(static_cast<CFigure *>(object));
            bonesAtStart += figures.back()->skeleton.boneCount;
        }
        int refused = 0;
        state.ResumeTiming();
        for (int step = 0; step < 2 * kUndoLimit; ++step) {
            CFigure &figure = *figures[static_cast<std::size_t>((step / 4) % kBenchFigureCount)];
            switch (step % 4) {
            case 0:
                refused += doc::AddBone(*document, figure, doc::SelectedBonePlace(figure), {0.5f, 1.0f, 0.25f}) !=
                           skel::EditRefusal::None;
                break;
            case 1:
                Drag(*document, scene::SelectionMode::Bones, scene::EditTool::Rotate, step);
                break;
            case 2:
                refused +=
                    doc::DeleteBone(*document, figure, doc::SelectedBonePlace(figure)) != skel::EditRefusal::None;
                break;
            default:
                Drag(*document, scene::SelectionMode::Objects, scene::EditTool::Move, step);
                break;
            }
            if (step + 1 == kUndoLimit)
                full = HeapInUse();
        }
        state.PauseTiming();
        const std::size_t end = HeapInUse();
        std::int32_t bonesAtEnd = 0;
        for (const CFigure *figure : figures)
            bonesAtEnd += figure->skeleton.boneCount;
        if (refused > 0 || bonesAtEnd != bonesAtStart)
            state.SkipWithError("a bone was not added or deleted");
        state.counters["steps"] = document->undoStack.count();
        state.counters["stack_MB"] = static_cast<double>(full - before) / kBytesPerMegabyte;
        state.counters["bytes_per_step"] = static_cast<double>(full - before) / kUndoLimit;
        // What the heap did over the second limit's worth of steps, each pushing one out.
        state.counters["growth_after_full_KB"] = (static_cast<double>(end) - static_cast<double>(full)) / 1024.0;
        document.reset();
        state.ResumeTiming();
    }
}

const bool registered = [] {
    benchmark::RegisterBenchmark(benchname::kUndoStackMemory, BM_UndoStackMemory)
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark(benchname::kRiggingUndoMemory, BM_RiggingUndoMemory)
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    return true;
}();

} // namespace

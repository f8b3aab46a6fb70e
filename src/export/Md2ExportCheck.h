// The outcome of an export step: what went wrong, if anything, and the words for the user.
#pragma once

#include <string>

enum class Md2ExportError {
    None,
    NoFrames,
    TooManyVertices,
    TooManyTriangles,
    TooManyFrames,
    TooManySkins,
    SkinNameTooLong,
    TexCoordOutOfRange,
    VertexIndexOutOfRange,
    FrameVertexCount,
    FrameNameTooLong,
    NonFiniteVertex,
    NoMesh,
    PoseFailed,
    NoObject,
    Declined,
    WriteFailed,
    BadPlayerName,
};

struct Md2ExportCheck {
    Md2ExportError error = Md2ExportError::None;
    std::string message;

    bool Ok() const { return error == Md2ExportError::None; }
};

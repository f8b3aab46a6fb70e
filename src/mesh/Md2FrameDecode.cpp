// MD2 frame decode: vector steps of two or four vertices, the rest one by one, all rounding as the plain formula.
#include "mesh/Md2FrameDecode.h"

#include "mesh/Md2Format.h"

#include <cstddef>

#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
#define MAROVEX_X86_DECODE 1
#include <immintrin.h>
#endif

namespace {

using md2::kPackedVertexSize; // x, y, z, normal index
constexpr std::int32_t kAxes = 3;
static_assert(sizeof(Vector3) == kAxes * sizeof(float), "a vertex is three floats back to back");

float *CoordsOf(Vector3 *vertex) { return reinterpret_cast<float *>(vertex); }

// The vertices from first on, one by one.
void DecodeOneByOne(const std::uint8_t *packed, std::int32_t first, std::int32_t count, const float scale[3],
                    const float translate[3], Vector3 *out) {
    for (std::int32_t j = first; j < count; ++j) {
        const std::uint8_t *vertex = packed + j * kPackedVertexSize;
        out[j].x = static_cast<float>(vertex[0]) * scale[0] + translate[0];
        out[j].y = static_cast<float>(vertex[1]) * scale[1] + translate[1];
        out[j].z = static_cast<float>(vertex[2]) * scale[2] + translate[2];
    }
}

#if defined(__SSE2__)
constexpr std::int32_t kSse2StepVertices = 4;

// Four vertices, sixteen bytes, a step: the bytes widened to four lanes x, y, z and normal index per
// vertex, converted, scaled and translated (the normal lane times 0), each vertex stored as its four
// lanes, the fourth landing on the next vertex's x until that vertex's own store replaces it.
// Answers the first vertex left for one-by-one decoding.
std::int32_t DecodeStepsSse2(const std::uint8_t *packed, std::int32_t count, const float scale[3],
                             const float translate[3], Vector3 *out) {
    const __m128 stepScale = _mm_setr_ps(scale[0], scale[1], scale[2], 0.0f);
    const __m128 stepTranslate = _mm_setr_ps(translate[0], translate[1], translate[2], 0.0f);
    const __m128i zero = _mm_setzero_si128();
    std::int32_t j = 0;
    for (; j + kSse2StepVertices < count; j += kSse2StepVertices) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i *>(packed + j * kPackedVertexSize));
        const __m128i low = _mm_unpacklo_epi8(bytes, zero);
        const __m128i high = _mm_unpackhi_epi8(bytes, zero);
        const __m128i lanes[kSse2StepVertices] = {_mm_unpacklo_epi16(low, zero), _mm_unpackhi_epi16(low, zero),
                                                  _mm_unpacklo_epi16(high, zero), _mm_unpackhi_epi16(high, zero)};
        for (std::int32_t v = 0; v < kSse2StepVertices; ++v) {
            const __m128 decoded = _mm_add_ps(_mm_mul_ps(_mm_cvtepi32_ps(lanes[v]), stepScale), stepTranslate);
            _mm_storeu_ps(CoordsOf(out + j + v), decoded);
        }
    }
    return j;
}
#endif

#if defined(MAROVEX_X86_DECODE)
constexpr std::int32_t kAvx2StepVertices = 2;

// Two vertices, eight bytes, a step: widened to eight lanes, converted, scaled and translated, then
// the two normal lanes moved to the end, so that the six coordinates come first and the last two
// lanes land on the next vertex's x and y until its own store replaces them.
__attribute__((target("avx2"))) std::int32_t DecodeStepsAvx2(const std::uint8_t *packed, std::int32_t count,
                                                             const float scale[3], const float translate[3],
                                                             Vector3 *out) {
    const __m256 stepScale = _mm256_setr_ps(scale[0], scale[1], scale[2], 0.0f, scale[0], scale[1], scale[2], 0.0f);
    const __m256 stepTranslate =
        _mm256_setr_ps(translate[0], translate[1], translate[2], 0.0f, translate[0], translate[1], translate[2], 0.0f);
    const __m256i coordinatesFirst = _mm256_setr_epi32(0, 1, 2, 4, 5, 6, 3, 7);
    std::int32_t j = 0;
    for (; j + kAvx2StepVertices < count; j += kAvx2StepVertices) {
        const __m128i bytes = _mm_loadl_epi64(reinterpret_cast<const __m128i *>(packed + j * kPackedVertexSize));
        const __m256 lanes = _mm256_cvtepi32_ps(_mm256_cvtepu8_epi32(bytes));
        const __m256 decoded = _mm256_add_ps(_mm256_mul_ps(lanes, stepScale), stepTranslate);
        _mm256_storeu_ps(CoordsOf(out + j), _mm256_permutevar8x32_ps(decoded, coordinatesFirst));
    }
    return j;
}

constexpr std::int32_t kAvx512StepVertices = 4;
constexpr __mmask16 kStepCoordinates = 0x0FFF;
// Every lane: the zero-masking forms, as the plain ones start from an undefined vector that GCC 12
// warns of as maybe uninitialised.
constexpr __mmask16 kAllLanes = 0xFFFF;

// Four vertices, sixteen bytes, a step: widened to sixteen lanes, converted, scaled and translated,
// the twelve coordinates moved to the front and only they stored, so a step never writes past its
// own vertices. AVX-512 has FMA: this file is built without contraction (see its CMakeLists), so
// that the multiply and the add stay two roundings.
__attribute__((target("avx512f"))) std::int32_t DecodeStepsAvx512(const std::uint8_t *packed, std::int32_t count,
                                                                  const float scale[3], const float translate[3],
                                                                  Vector3 *out) {
    const __m512 stepScale = _mm512_setr_ps(scale[0], scale[1], scale[2], 0.0f, scale[0], scale[1], scale[2], 0.0f,
                                            scale[0], scale[1], scale[2], 0.0f, scale[0], scale[1], scale[2], 0.0f);
    const __m512 stepTranslate =
        _mm512_setr_ps(translate[0], translate[1], translate[2], 0.0f, translate[0], translate[1], translate[2], 0.0f,
                       translate[0], translate[1], translate[2], 0.0f, translate[0], translate[1], translate[2], 0.0f);
    const __m512i coordinatesFirst = _mm512_setr_epi32(0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14, 3, 7, 11, 15);
    std::int32_t j = 0;
    for (; j + kAvx512StepVertices <= count; j += kAvx512StepVertices) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i *>(packed + j * kPackedVertexSize));
        const __m512 lanes = _mm512_maskz_cvtepi32_ps(kAllLanes, _mm512_maskz_cvtepu8_epi32(kAllLanes, bytes));
        const __m512 decoded = _mm512_add_ps(_mm512_mul_ps(lanes, stepScale), stepTranslate);
        _mm512_mask_storeu_ps(CoordsOf(out + j), kStepCoordinates,
                              _mm512_maskz_permutexvar_ps(kAllLanes, coordinatesFirst, decoded));
    }
    return j;
}
#endif

} // namespace

namespace mesh {

bool ProcessorRuns(FrameDecoder decoder) {
    switch (decoder) {
    case FrameDecoder::Portable:
        return true;
#if defined(MAROVEX_X86_DECODE)
    case FrameDecoder::Avx2:
        return __builtin_cpu_supports("avx2");
    case FrameDecoder::Avx512:
        return __builtin_cpu_supports("avx512f");
#endif
    default:
        return false;
    }
}

FrameDecoder FastestFrameDecoder() {
    static const FrameDecoder fastest = ProcessorRuns(FrameDecoder::Avx512) ? FrameDecoder::Avx512
                                        : ProcessorRuns(FrameDecoder::Avx2) ? FrameDecoder::Avx2
                                                                            : FrameDecoder::Portable;
    return fastest;
}

void DecodeFrame(FrameDecoder decoder, const std::uint8_t *packed, std::int32_t count, const float scale[3],
                 const float translate[3], Vector3 *out) {
    std::int32_t done = 0;
#if defined(MAROVEX_X86_DECODE)
    if (decoder == FrameDecoder::Avx512)
        done = DecodeStepsAvx512(packed, count, scale, translate, out);
    if (decoder == FrameDecoder::Avx2)
        done = DecodeStepsAvx2(packed, count, scale, translate, out);
#endif
#if defined(__SSE2__)
    if (decoder == FrameDecoder::Portable)
        done = DecodeStepsSse2(packed, count, scale, translate, out);
#endif
    DecodeOneByOne(packed, done, count, scale, translate, out);
}

} // namespace mesh

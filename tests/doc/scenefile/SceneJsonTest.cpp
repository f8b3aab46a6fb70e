// The scene format's records and text: the format document's example, float texts, the writer's form.
#include "doc/scenefile/SceneJson.h"
#include "doc/scenefile/ReadableJson.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cfloat>
#include <fstream>
#include <iterator>
#include <string>

namespace {

// The text of the first ```json block of the format document.
std::string DocumentedExample() {
    std::ifstream file(std::string(MAROVEX_SOURCE_DIR) + "/docs/scene-format.md");
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const std::string open = "```json\n";
    const std::size_t start = text.find(open);
    const std::size_t end = text.find("```\n", start + open.size());
    if (start == std::string::npos || end == std::string::npos)
        return std::string();
    return text.substr(start + open.size(), end - start - open.size());
}

TEST(SceneFormatDocument, TheExampleReadsAndIsExactlyWhatTheWriterWrites) {
    const std::string example = DocumentedExample();
    ASSERT_FALSE(example.empty());
    doc::SceneRecord scene;
    const doc::SceneReadResult result = doc::ReadSceneJson(example.data(), example.size(), scene);
    ASSERT_TRUE(result.ok()) << result.reason;
    ASSERT_EQ(scene.objects.size(), 2u);
    EXPECT_EQ(scene.objects[1].skeleton.bones.size(), 2u);
    EXPECT_EQ(scene.objects[1].skeleton.bones[1].parent, 0);
    EXPECT_EQ(scene.objects[1].skeleton.bones[0].parent, doc::kParentIsRoot);
    EXPECT_EQ(scene.views.size(), 1u);
    ASSERT_EQ(scene.animation.keyframes.size(), 2u);
    EXPECT_EQ(scene.animation.keyframes[0].run, "stand");
    EXPECT_EQ(scene.animation.keyframes[1].run, "");
    EXPECT_EQ(scene.animation.keyframes[0].steps, 4);
    EXPECT_EQ(doc::WriteSceneJson(scene).toStdString(), example);
}

TEST(SceneFormatText, FloatsAreWrittenInTheirShortestTextAndReadBackExactly) {
    doc::SceneRecord scene;
    doc::ObjectRecord crate;
    crate.modelPath = "crate.md2";
    const float values[] = {0.1f,    1.0f / 3.0f,  -7.9999995f, FLT_MAX, -FLT_MAX,
                            FLT_MIN, FLT_TRUE_MIN, 16777217.0f, -0.0f};
    for (float x : values)
        crate.vertices.push_back({x, x, x});
    scene.objects.push_back(crate);
    const QByteArray text = doc::WriteSceneJson(scene);
    EXPECT_NE(text.indexOf("[0.1, 0.1, 0.1, 0.33333334, "), -1) << text.toStdString();
    doc::SceneRecord back;
    ASSERT_TRUE(doc::ReadSceneJson(text.constData(), static_cast<std::size_t>(text.size()), back).ok());
    ASSERT_EQ(back.objects.at(0).vertices.size(), std::size(values));
    for (std::size_t i = 0; i < std::size(values); ++i)
        EXPECT_EQ(back.objects[0].vertices[i].x, values[i]) << i;
}

TEST(SceneFormatText, NonFiniteValuesAreWrittenAsZeroSoThatTheFileStillOpens) {
    doc::SceneRecord scene;
    doc::ObjectRecord figure;
    figure.kind = scene::ObjectKind::Figure;
    figure.modelPath = "figure.md2";
    figure.skeleton.root.rot = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(), 2};
    scene.objects.push_back(figure);
    const QByteArray text = doc::WriteSceneJson(scene);
    doc::SceneRecord back;
    ASSERT_TRUE(doc::ReadSceneJson(text.constData(), static_cast<std::size_t>(text.size()), back).ok());
    EXPECT_EQ(back.objects.at(0).skeleton.root.rot.x, 0.0f);
    EXPECT_EQ(back.objects[0].skeleton.root.rot.y, 0.0f);
    EXPECT_EQ(back.objects[0].skeleton.root.rot.z, 2.0f);
}

TEST(ReadableJson, LeadingKeysComeFirstNumberListsStayOnOneLineAndTextsAreEscaped) {
    const QJsonObject top{{"b", QJsonArray{1, 2.5, -3}},
                          {"a", "quote \" and\nline"},
                          {"z", QJsonArray{QJsonObject{{"y", true}, {"x", QJsonValue()}}, "t"}},
                          {"first", QJsonObject{}}};
    EXPECT_EQ(doc::WriteReadableJson(top, {"first", "z"}).toStdString(), "{\n"
                                                                         "    \"first\": {},\n"
                                                                         "    \"z\": [\n"
                                                                         "        {\n"
                                                                         "            \"x\": null,\n"
                                                                         "            \"y\": true\n"
                                                                         "        },\n"
                                                                         "        \"t\"\n"
                                                                         "    ],\n"
                                                                         "    \"a\": \"quote \\\" and\\nline\",\n"
                                                                         "    \"b\": [1, 2.5, -3]\n"
                                                                         "}\n");
}

} // namespace

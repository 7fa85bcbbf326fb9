// Numbers beyond their field and nesting beyond the limit in scene files: one
// error line naming file, object and field; the rest of the object still loads.
#include <gtest/gtest.h>

#include <string>

#include "engine/log/Log.h"
#include "engine/scene/SceneBuilder.h"
#include "tests/engine/scene/TestTypes.h"

namespace scenetest {
namespace {

// Takes the runtime from SceneFixture. The tests hand documents to a SceneBuilder directly; the
// path is just the name that the error lines must carry.
struct DataLimitsTest : ::testing::Test, SceneFixture {
    // Builds a one-object scene whose probe has `fields` plus a tag, and returns the probe.
    Probe* Build(const std::string& fields) {
        // The tag follows the tested fields, so finding it set shows that loading went on past the
        // bad value. The given fields must not be empty, since a comma comes right after them.
        const std::string text =
            R"({"objects":[{"name":"Broken","components":[{"type":"Tests.Probe","fields":{)" + fields +
            R"(,"tag":"kept"}}]}]})";
        auto doc = ParseJson(text);
        EXPECT_TRUE(doc.has_value()) << text;
        // A gtest assert cannot return from a function with a result, so failures are reported as
        // null and the callers assert on that. The scene is left loaded because the returned probe
        // lives in it.
        if (!doc) return nullptr;
        Scene& scene = runtime.CreateScene("Limits");
        SceneBuilder builder("scenes/limits.json", std::move(*doc), &scene, nullptr);
        if (builder.Begin()) builder.Finish();
        if (scene.GetRootCount() == 0) return nullptr;
        return scene.GetRootObjects()[0]->GetComponent<Probe>();
    }
};

TEST_F(DataLimitsTest, NumbersBeyondTheirFieldGiveOneErrorAndKeepTheDefault) {
    struct Case {
        const char* fields;
        const char* line;
    };
    // Several numbers would look harmless if cut to fit: 4294967297 is 2^32 + 1 and would become
    // 1, 4294967296 would become 0, and 18446744073709551586 is 2^64 - 30 and would read as -30.
    // The mood values 7 and -1 do fit 32 bits, so they get the other message, about membership.
    const Case cases[] = {
        {R"("speed":1e39)", "field 'speed': 1e+39 is out of range for a float"},
        {R"("speed":-1e300)", "field 'speed': -1e+300 is out of range for a float"},
        {R"("mood":4294967297)", "field 'mood': 4294967297 is out of range for a 32-bit enumeration"},
        {R"("mood":7)", "field 'mood': 7 is not a member of Tests.Mood"},
        {R"("mood":-1)", "field 'mood': -1 is not a member of Tests.Mood"},
        {R"("stats":{"level":18446744073709551586})",
         "field 'stats.level': 18446744073709551586 is out of range for a 32-bit integer"},
        {R"("stats":{"level":-2147483649})",
         "field 'stats.level': -2147483649 is out of range for a 32-bit integer"},
        {R"("tint":[1e39,0,0,1])", "field 'tint': 1e+39 is out of range for a float"},
        {R"("curve":[[0,0],[1,1e39]])", "field 'curve': 1e+39 is out of range for a float"},
        {R"("onPoke":[{"target":null,"method":"Poke","argument":4294967296}])",
         "field 'onPoke[0].argument': 4294967296 is out of range for a 32-bit integer"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        LogCapture capture;
        Probe* probe = Build(c.fields);
        ASSERT_NE(probe, nullptr);
        // An assert, because the next line reads the first message.
        ASSERT_EQ(capture.Count(LogKind::Error), 1) << ::testing::PrintToString(capture.Messages());
        EXPECT_EQ(capture.Messages()[0], std::string("scenes/limits.json: object 'Broken', ") + c.line);
        // All fields are checked in every case, so a bad number in one must not disturb the others
        // either.
        EXPECT_EQ(probe->speed, 1.0f);
        EXPECT_EQ(probe->mood, Mood::Calm);
        EXPECT_EQ(probe->stats.level, 1);
        EXPECT_EQ(probe->tag, "kept");
    }
    LogCapture capture;
    // Values just inside the limits: 2147483647 is the largest 32-bit integer, and 3.4e38 lies a
    // little below the largest float, about 3.403e38.
    Probe* probe = Build(R"("mood":2,"stats":{"level":2147483647},"speed":3.4e38)");
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(capture.Count(LogKind::Error), 0);
    EXPECT_EQ(probe->mood, Mood::Grumpy);
    EXPECT_EQ(probe->stats.level, 2147483647);
}

// The layer of an object entry: a number beyond 0..31 (or beyond 32 bits) is one
// error, and the object keeps layer 0.
TEST_F(DataLimitsTest, LayersOutsideTheirRangeAreRefused) {
    // 32 is the first number past the range, and 4294967297 would pass as layer 1 if cut to 32
    // bits. The text goes unchanged into both the document and the expected message, so the string
    // case must be echoed with its quotes.
    for (const char* layer : {"4294967297", "32", "-1", "2.5", "\"UI\""}) {
        SCOPED_TRACE(layer);
        auto doc = ParseJson(std::string(R"({"objects":[{"name":"Layered","layer":)") + layer + "}]}");
        ASSERT_TRUE(doc.has_value());
        Scene& scene = runtime.CreateScene("Layers");
        LogCapture capture;
        SceneBuilder builder("scenes/layers.json", std::move(*doc), &scene, nullptr);
        ASSERT_TRUE(builder.Begin());
        builder.Finish();
        ASSERT_EQ(capture.Count(LogKind::Error), 1);
        EXPECT_EQ(
            capture.Messages()[0],
            std::string("scenes/layers.json: object 'Layered': \"layer\" must be an integer 0..31, got ") +
                layer);
        // The object is made in spite of the refused layer.
        EXPECT_EQ(scene.GetRootObjects()[0]->GetLayer(), 0);
        runtime.UnloadScene(scene);
    }
}

// An unknown reference is quoted in the error line, shortened.
TEST_F(DataLimitsTest, AnUnknownReferenceIsQuotedShort) {
    // 200 levels, with the few around them, stay below the limit of 256, so the value gets as far
    // as the reference reader. It is 1201 characters long (200 * 5 + 1 + 200), while the whole
    // error line must stay under 200.
    std::string deep;
    for (int i = 0; i < 200; ++i) deep += R"({"x":)";
    deep += "1";
    for (int i = 0; i < 200; ++i) deep += "}";
    LogCapture capture;
    ASSERT_NE(Build(R"("settings":)" + deep), nullptr);
    ASSERT_EQ(capture.Count(LogKind::Error), 1);
    EXPECT_NE(capture.Messages()[0].find("unknown kind of reference {\"x\":{\"x\":"), std::string::npos);
    EXPECT_LT(capture.Messages()[0].size(), 200u);
}

// Documents built in code skip the parser's limit; the builder checks them itself.
TEST_F(DataLimitsTest, DeeplyNestedDocumentsAreRefusedWithOneError) {
    const auto nestedChildren = [](int depth) {
        Json doc = {{"objects", Json::array({Json::object()})}};
        // Walks down by pointer and adds one child at a time. Building the document by recursion
        // would need 100000 stack frames.
        Json* at = &doc["objects"][0];
        for (int i = 0; i < depth; ++i) {
            (*at)["children"] = Json::array({Json::object()});
            at = &(*at)["children"][0];
        }
        return doc;
    };
    const auto deepTransform = [](int depth) {
        Json doc = *ParseJson(R"({"objects":[{"name":"Deep","transform":{}}]})");
        // Puts the depth inside a field's value instead of in the child objects, so the check must
        // cover the whole document and not just the object tree.
        Json* at = &doc["objects"][0]["transform"]["localPosition"];
        for (int i = 0; i < depth; ++i) {
            *at = Json::array({Json::array()});
            at = &(*at)[0];
        }
        return doc;
    };
    for (int which = 0; which < 2; ++which) {
        // Built in place: a copy of such a value would itself recurse too deep.
        Json doc = which == 0 ? nestedChildren(100000) : deepTransform(100000);
        Scene& scene = runtime.CreateScene("Deep");
        LogCapture capture;
        SceneBuilder builder("scenes/deep.json", std::move(doc), &scene, nullptr);
        EXPECT_FALSE(builder.Begin());
        // Finish after a refused Begin must do nothing: no second message and no object.
        builder.Finish();
        EXPECT_EQ(capture.Messages(),
                  std::vector<std::string>{
                      "scenes/deep.json: nesting deeper than 256 levels; the file is refused"});
        EXPECT_EQ(scene.GetRootCount(), 0u);
        runtime.UnloadScene(scene);
    }
    // Within the limit the objects are made.
    Scene& scene = runtime.CreateScene("Nested");
    // Each child adds an array and an object, so 100 of them make about 203 levels, inside the
    // limit. The count below is 1 because the other 100 objects are descendants of the one root.
    SceneBuilder builder("scenes/nested.json", nestedChildren(100), &scene, nullptr);
    ASSERT_TRUE(builder.Begin());
    builder.Finish();
    EXPECT_EQ(scene.GetRootCount(), 1u);
}

}  // namespace
}  // namespace scenetest

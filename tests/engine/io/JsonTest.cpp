/*
 * Pins down the JSON and CBOR helpers by their results. Text or bytes go into ParseJson or
 * ParseCbor, which answer with a value or with an empty optional and an error text, and
 * DumpCompact turns a value back into text. TryGetJson is tried on parsed objects, and a refused
 * read must leave the caller's variable as it was. The later tests build oversized and deeply
 * nested input to reach the depth limit and the count checks.
 */
#include <gtest/gtest.h>

#include "engine/io/Json.h"

#include <limits>

namespace engine {
namespace {

TEST(Json, CompactOutputKeepsDeclarationOrder) {
    // The keys are added out of alphabetical order on purpose: a map that sorts its keys would put
    // "alpha" first and fail the text comparison.
    Json j;
    j["zeta"] = 1;
    j["alpha"] = Json::array({1, 2});
    j["mid"] = {{"b", true}, {"a", nullptr}};
    j["text"] = "Passer:2,Shooter:1";
    j["half"] = 0.5;
    EXPECT_EQ(DumpCompact(j),
              R"({"zeta":1,"alpha":[1,2],"mid":{"b":true,"a":null},"text":"Passer:2,Shooter:1","half":0.5})");
    // Parsing has to keep the order too, or the second dump would differ from the first.
    const auto back = ParseJson(DumpCompact(j));
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(DumpCompact(*back), DumpCompact(j));
    EXPECT_EQ(back->begin().key(), "zeta");
}

TEST(Json, BadTextGivesEmptyResultAndMessage) {
    for (const char* bad : {"", "{", "{\"a\":}", "[1,2", "nul", "{\"a\":1}}"}) {
        std::string error;
        EXPECT_FALSE(ParseJson(bad, &error).has_value()) << bad;
        EXPECT_FALSE(error.empty()) << bad;
    }
    EXPECT_FALSE(ParseJson("{").has_value());  // no message wanted
}

TEST(Json, InvalidUtf8DoesNotThrowOnOutput) {
    // The byte 0xFF cannot occur in valid UTF-8. Only the text before it is compared below, so
    // what the dump writes in its place is left open.
    Json j = {{"name", std::string("bad\xff")}};
    std::string out;
    EXPECT_NO_THROW(out = DumpCompact(j));
    EXPECT_EQ(out.rfind("{\"name\":\"bad", 0), 0u);
}

TEST(Json, TryGetChecksTypes) {
    const auto j = ParseJson(R"({"i":3,"f":3.0,"h":3.5,"s":"3","b":true,"big":9999999999,"neg":-2})");
    ASSERT_TRUE(j.has_value());
    int i = -1;
    EXPECT_TRUE(TryGetJson(*j, "i", i));
    EXPECT_EQ(i, 3);
    EXPECT_TRUE(TryGetJson(*j, "f", i));
    EXPECT_EQ(i, 3);
    EXPECT_TRUE(TryGetJson(*j, "neg", i));
    EXPECT_EQ(i, -2);
    // 7 is no value in the document, so an output that was touched would show. "h" has a fraction,
    // unlike 3.0, and "big" exceeds the int limit of 2147483647 but fits the long long read
    // further down.
    i = 7;
    for (const char* key : {"h", "s", "b", "big", "missing"}) {
        EXPECT_FALSE(TryGetJson(*j, key, i)) << key;
        EXPECT_EQ(i, 7) << key;
    }
    long long big = 0;
    EXPECT_TRUE(TryGetJson(*j, "big", big));
    EXPECT_EQ(big, 9999999999LL);
    float f = 0;
    EXPECT_TRUE(TryGetJson(*j, "i", f));
    EXPECT_EQ(f, 3.0f);
    EXPECT_FALSE(TryGetJson(*j, "s", f));
    std::string s;
    EXPECT_TRUE(TryGetJson(*j, "s", s));
    EXPECT_EQ(s, "3");
    bool b = false;
    EXPECT_TRUE(TryGetJson(*j, "b", b));
    EXPECT_TRUE(b);
    // An array has no named members, so the lookup returns false instead of throwing.
    EXPECT_FALSE(TryGetJson(Json::array({1}), "i", i));
    EXPECT_EQ(FindJson(*j, "nope"), nullptr);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// Wraps inner in depth pairs of brackets: Nested(2, "[", "]") gives "[[0]]", and depth 0 gives
// inner alone.
std::string Nested(int depth, const char* open, const char* close, const char* inner = "0") {
    std::string text;
    for (int i = 0; i < depth; ++i) text += open;
    text += inner;
    for (int i = 0; i < depth; ++i) text += close;
    return text;
}

// One document and nothing after it; nesting up to the limit and no deeper.
TEST(Json, ParseRefusesTrailingBytesAndDeepNesting) {
    struct Case {
        const char* what;
        std::string text;
        const char* message;  // part of the error
    };
    // The texts with a NUL need an explicit length, because a string built from a plain char
    // pointer would end at the NUL. The first object fills offsets 0 to 6, which puts the NUL at
    // offset 7, and 7 + 1 + 7 bytes make the 15.
    const Case refused[] = {
        {"bytes after a NUL", std::string("{\"a\":1}\0{\"a\":2}", 15), "NUL byte at offset 7"},
        {"a NUL alone after", std::string("[1]\0", 4), "NUL byte"},
        {"trailing garbage", "{\"a\":1} x", "syntax error"},
        {"a second document", "{} {}", "syntax error"},
        {"one level too deep", Nested(kMaxJsonDepth + 1, "[", "]"), "deeper than 256"},
        {"70,000 nested arrays", Nested(70000, "[", "]"), "deeper than 256"},
        {"deep objects", Nested(kMaxJsonDepth + 1, "{\"a\":", "}"), "deeper than 256"},
    };
    for (const Case& c : refused) {
        std::string error;
        EXPECT_FALSE(ParseJson(c.text, &error).has_value()) << c.what;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.what << ": " << error;
    }
    const auto deepest = ParseJson(Nested(kMaxJsonDepth, "[", "]") + " \n");
    ASSERT_TRUE(deepest.has_value());
    // The comparison is strict: a value exactly at the limit is not deeper than it, but is deeper
    // than one level less. A bare number counts as depth 0.
    EXPECT_FALSE(JsonDeeperThan(*deepest));
    EXPECT_TRUE(JsonDeeperThan(*deepest, kMaxJsonDepth - 1));
    EXPECT_FALSE(JsonDeeperThan(Json(3), 0));
}

// Hostile CBOR: counts the bytes cannot hold and deep nesting are refused with a
// message, never an exception or a stack overflow.
TEST(Json, CborRefusesImpossibleCountsAndDeepNesting) {
    // Appends byte by byte, so zero bytes stay in the string.
    const auto bytes = [](std::initializer_list<int> b) {
        std::string s;
        for (int v : b) s += static_cast<char>(v);
        return s;
    };
    struct Case {
        const char* what;
        std::string data;
    };
    // In CBOR, 0x9B and 0xBB start an array and a map whose count follows in eight bytes, highest
    // first, so a leading 0x10 means 16 * 2^56 = 2^60 items. 0x81 and 0x82 are arrays of one and
    // two items, the latter here with its second item absent.
    const Case refused[] = {
        {"array of 2^60 items", bytes({0x9B, 0x10, 0, 0, 0, 0, 0, 0, 0})},
        {"map of 2^60 items", bytes({0xBB, 0x10, 0, 0, 0, 0, 0, 0, 0})},
        {"array of 2^64-1 items", bytes({0x9B, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF})},
        {"100,000 nested one-item arrays", std::string(100000, '\x81') + '\0'},
        {"bytes after the item", bytes({0x81, 0x01, 0x01})},
        {"cut short", bytes({0x82, 0x01})},
    };
    for (const Case& c : refused) {
        std::string error;
        std::optional<Json> value;
        EXPECT_NO_THROW(value = ParseCbor(c.data, &error)) << c.what;
        EXPECT_FALSE(value.has_value()) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }
    // An ordinary record has to come back equal, which shows that the refusals above do not catch
    // normal data.
    const Json record = {{"a", 1}, {"b", Json::array({1.5, "x"})}};
    const std::vector<std::uint8_t> cbor = Json::to_cbor(record);
    const auto back = ParseCbor(std::string(cbor.begin(), cbor.end()));
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, record);
}

// Numbers that round to a finite float fit, including the largest float's own
// shortest text, which as a double lies a hair above it.
TEST(Json, FloatMembersMustFitAFloat) {
    // The border lies halfway between the largest float, about 3.40282347e38, and 2^128, so near
    // 3.40282357e38. 3.4028236e38 is above it and refused, while 3.4028234e38 and 3.4028235e38
    // both round to the largest float.
    const auto j =
        ParseJson(R"({"big":1e39,"over":3.4028236e38,"max":3.4028234e38,"shortest":-3.4028235e38})");
    ASSERT_TRUE(j.has_value());
    float f = 2.0f;
    EXPECT_FALSE(TryGetJson(*j, "big", f));
    EXPECT_FALSE(TryGetJson(*j, "over", f));
    EXPECT_EQ(f, 2.0f);
    EXPECT_TRUE(TryGetJson(*j, "max", f));
    EXPECT_EQ(f, std::numeric_limits<float>::max());
    EXPECT_TRUE(TryGetJson(*j, "shortest", f));
    EXPECT_EQ(f, -std::numeric_limits<float>::max());
}

}  // namespace
}  // namespace engine

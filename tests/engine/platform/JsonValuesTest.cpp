/*
 * Checks the depth limit, the optional comments and the handling of repeated members in
 * JsonValues::Parse, for both the sorted and the ordered document type of nlohmann::json.
 */
#include "engine/platform/JsonValues.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

// Builds arrays inside each other: a depth of 2 gives "[[]]".
std::string Nested(int depth) {
    const auto levels = static_cast<std::size_t>(depth);
    return std::string(levels, '[') + std::string(levels, ']');
}

template <class Json>
void ExpectTheLimitsHold() {
    std::string error;
    // The limit itself is still accepted and one level more is refused.
    EXPECT_TRUE(JsonValues::Parse<Json>(Nested(JsonValues::MAX_DEPTH), error)) << error;
    EXPECT_FALSE(JsonValues::Parse<Json>(Nested(JsonValues::MAX_DEPTH + 1), error));
    EXPECT_NE(error.find("nested deeper than 64 levels"), std::string::npos) << error;
    EXPECT_FALSE(JsonValues::Parse<Json>(Nested(1'000'000), error)) << "no stack is spent on depth";

    EXPECT_FALSE(JsonValues::Parse<Json>(R"({"a": 1,})", error));
    EXPECT_NE(error.find("parse error"), std::string::npos) << error;
    EXPECT_FALSE(JsonValues::Parse<Json>("// note\n{}", error)) << "comments only when asked";
    EXPECT_TRUE(JsonValues::Parse<Json>("// note\n{}", error, true)) << error;

    // The first "z" holds an array with an object inside, so the whole nested value has to give
    // way to "last".
    const auto parsed =
        JsonValues::Parse<Json>(R"({"z": [1, {"y": null}], "a": 2, "z": "last", "m": {"k": 1.5}})", error);
    ASSERT_TRUE(parsed) << error;
    EXPECT_EQ(*parsed, Json::parse(R"({"z": "last", "a": 2, "m": {"k": 1.5}})"))
        << "a repeated member keeps its last value";
}

TEST(JsonValuesTest, ParsingRefusesDeepNestingAndBuildsTheSameDocumentAsTheLibrary) {
    ExpectTheLimitsHold<nlohmann::json>();
    ExpectTheLimitsHold<nlohmann::ordered_json>();
}

TEST(JsonValuesTest, AnOrderedDocumentKeepsTheFileOrder) {
    std::string error;
    const auto parsed = JsonValues::Parse<nlohmann::ordered_json>(R"({"z": 1, "a": 2, "z": 3, "m": 4})", error);
    ASSERT_TRUE(parsed) << error;
    std::string order;
    for (const auto& item : parsed->items()) order += item.key();
    // The repeated "z" keeps its first place in the order but takes the later value, 3.
    EXPECT_EQ(order, "zam");
    EXPECT_EQ((*parsed)["z"], 3);
}

}  // namespace

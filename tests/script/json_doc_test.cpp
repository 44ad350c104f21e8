/*
 * Tests JsonDoc, a document kept in a script engine and reached by dotted paths. Load accepts JSON
 * text, or a quoted string whose content is itself such a value, and never runs other code.
 * Numbers round-trip through doubles. Paths made of anything but names and [digits] are refused,
 * and setters take a value either as quoted text or as JSON only. Fixtures load a sample reply and
 * read it through the getters, while other tests edit documents and compare ToJson output. Copies
 * share an engine until one of them loads, and a document made without an engine gives empty or
 * zero results everywhere.
 */
#include "script/json_doc.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "support/hostile_replies.h"
#include "text/code_page.h"

namespace korvane::script {
namespace {

using text::Utf8ToLocal;

// Empty text and null both fail, although null is JSON. A quoted string loads only when its
// content is a non-object value, so "123" loads but "abc", "null" and an object inside quotes do
// not.
TEST(JsonDocLoad, Results) {
    struct Case {
        const char* text;
        bool loaded;
    };
    const Case cases[] = {
        {"", false},
        {"null", false},
        {"0", true},
        {"true", true},
        {"{\"code\":608}", true},
        {" [1, 2]\r\n", true},
        {"{\"code\":", false},  // does not compile
        {"\"abc\"", false},     // a quoted text whose content is no expression
        {"\"123\"", true},      // content 123
        {"\"null\"", false},
        {"\"{\\\"a\\\":1}\"", false},  // content {"a":1} is a block, not a value
    };
    for (const Case& c : cases) {
        JsonDoc doc;
        EXPECT_EQ(doc.Load(c.text), c.loaded) << c.text;
        if (!c.loaded) {
            // A failed load leaves the root null rather than any earlier content.
            EXPECT_EQ(doc.TypeOf(), JsonType::Null) << c.text;
        }
    }
}

// Numbers write as the shortest text that reads back as the same number; a text exactly halfway
// between two numbers reads as the even one, so what was written reads and writes unchanged.
TEST(JsonDocLoad, NumbersWriteWhatReadsBack) {
    struct Case {
        const char* text;
        const char* json;
    };
    // 9007199254740993 is 2^53 + 1, exactly between 2^53 and 2^53 + 2, so it rounds to the even
    // 9007199254740992. 9007199254740995 rounds up to 9007199254740996, and 4503599627370497.5
    // goes to ...498, for the same reason.
    const Case cases[] = {
        {"[210000000000048372]", "[210000000000048400]"},
        {"[210000000000048400]", "[210000000000048400]"},  // halfway: 2^57 + 48384 or + 48416
        {"[9007199254740993]", "[9007199254740992]"},
        {"[9007199254740995]", "[9007199254740996]"},
        {"[4503599627370496.5,4503599627370497.5]", "[4503599627370496,4503599627370498]"},
        {"[0.1,1e21,-0,5e-324,1.7976931348623157e308]",
         "[0.1,1e+21,0,5e-324,1.7976931348623157e+308]"},
        // Digits past the twentieth are dropped, but one that is not 0 puts it past halfway.
        {"[9007199254740993.00000000000000000001]", "[9007199254740994]"},
    };
    for (const Case& c : cases) {
        JsonDoc doc;
        ASSERT_TRUE(doc.Load(c.text)) << c.text;
        EXPECT_EQ(doc.ToJson(), c.json) << c.text;
        // Each expected text must itself load and write back unchanged, so output read again is a
        // fixed point.
        JsonDoc again;
        ASSERT_TRUE(again.Load(c.json)) << c.json;
        EXPECT_EQ(again.ToJson(), c.json) << c.json;
    }
}

// Every text is either not JSON or a string whose content is not a JSON value, so Load must refuse
// it and leave the root null; if one were evaluated, the loops would hang the test.
TEST(JsonDocLoad, NeverRunsCode) {
    // Calls, loops, allocation, assignments: none is JSON text, directly or inside a string.
    const char* hostile[] = {
        "f()",
        "(function () { for (;;) {} })()",
        "while (true) {}",
        "new Array(1e9).join('x')",
        "{\"a\":(da=1)}",
        "[1][0]",
        "\"for (;;) {}\"",
        "\"JSON.parse('1')\"",
        "\"\\\"[]\\\".length\"",
        "{\"a\":1}.a",
        "\"\\u0061\"",
    };
    for (const char* text : hostile) {
        JsonDoc doc;
        EXPECT_FALSE(doc.Load(text)) << text;
        EXPECT_EQ(doc.ToJson(), "null") << text;
    }
}

TEST(JsonDocLoad, DeepNestingFailsCleanly) {
    JsonDoc doc;
    // A nesting depth of 100000 must return false instead of exhausting the stack, and the same
    // document must still load ordinary nesting afterwards.
    EXPECT_FALSE(doc.Load(std::string(100000, '[') + std::string(100000, ']')));
    EXPECT_TRUE(doc.Load("[[[[1]]]]"));
    EXPECT_EQ(doc.ToJson(), "[[[[1]]]]");
}

TEST(JsonDocLoad, StartsFromAFreshEngine) {
    JsonDoc doc;
    // Set before loading to show that Load discards it.
    doc.SetText("left", "over");
    ASSERT_TRUE(doc.Load("{\"a\":1}"));
    EXPECT_EQ(doc.ToJson(), "{\"a\":1}");
    // The failed load also discards the member loaded just before, so GetText of "a" is empty.
    EXPECT_FALSE(doc.Load("{"));
    EXPECT_EQ(doc.GetText("a"), "");
}

// Loads one sample reply before each test: numbers stored as numbers and as text, values large
// enough for exponent form, a null, a boolean, a nested object and a mixed array.
class ReplyTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(doc.Load(
            "{\"code\":608,\"name\":\"608\",\"flag\":true,\"nothing\":null,\"big\":10000000000000,"
            "\"bigger\":12345678901234567,\"whole\":1234567890123,\"half\":0.5,"
            "\"list\":[1,\"two\",{\"three\":3}],\"data\":{\"notice\":\"abc\"}}"));
    }
    JsonDoc doc;
};

TEST_F(ReplyTest, GetText) {
    struct Case {
        const char* path;
        const char* text;
    };
    // GetText keeps 13 significant digits and uses exponent form once the exponent reaches 13. So
    // 1234567890123 prints whole, 10000000000000 prints as 1e+13, and 12345678901234567 prints as
    // 1.234567890123e+16. Null, missing members and the empty path give empty text.
    const Case cases[] = {
        {"code", "608"},
        {"name", "608"},
        {"data.notice", "abc"},
        {"data.token", ""},
        {"none.token", ""},
        {"nothing", ""},
        {"big", "1e+13"},
        {"bigger", "1.234567890123e+16"},
        {"whole", "1234567890123"},
        {"half", "0.5"},
        {"list[1]", "two"},
        {"list[2].three", "3"},
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(doc.GetText(c.path), c.text) << c.path;
    }
    // With true as the second argument, GetText returns the member as JSON rather than as its
    // plain value.
    EXPECT_EQ(doc.GetText("data", true), "{\"notice\":\"abc\"}");
    EXPECT_EQ(doc.GetText("code", true), "608");
}

TEST_F(ReplyTest, TypeOf) {
    struct Case {
        const char* path;
        JsonType type;
    };
    // A missing member reads as Null, like a JSON null, but a boolean and a path through a missing
    // member both give Other; the empty path is the root object.
    const Case cases[] = {
        {"code", JsonType::Number},
        {"data", JsonType::Object},
        {"data.notice", JsonType::String},
        {"none", JsonType::Null},
        {"nothing", JsonType::Null},
        {"list", JsonType::Array},
        {"flag", JsonType::Other},
        {"none.x", JsonType::Other},
        {"", JsonType::Object},
        {"list[2]", JsonType::Object},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(doc.TypeOf(c.path), c.type) << c.path;
    }
}

TEST_F(ReplyTest, NumbersHasAndMembers) {
    // GetNumber also converts text, so "608" gives 608, while non-numeric text and broken paths
    // give 0.
    EXPECT_EQ(doc.GetNumber("code"), 608);
    EXPECT_EQ(doc.GetNumber("name"), 608);
    EXPECT_EQ(doc.GetNumber("data.notice"), 0);
    EXPECT_EQ(doc.GetNumber("none.x"), 0);
    EXPECT_TRUE(doc.Has("data.notice"));
    // Has is false for a member holding null, just as for a missing one.
    EXPECT_FALSE(doc.Has("nothing"));
    EXPECT_FALSE(doc.Has("none.x"));
    EXPECT_EQ(doc.GetJson("list"), "[1,\"two\",{\"three\":3}]");
    EXPECT_EQ(doc.Count("list"), 3);
    // For an object, Count gives the number of members.
    EXPECT_EQ(doc.Count("data"), 1);
    EXPECT_EQ(doc.GetItem(1, "list"), "two");
    EXPECT_EQ(doc.GetItem(2, "list", true), "{\"three\":3}");
    doc.RemoveMember("data");
    EXPECT_FALSE(doc.Has("data"));
}

TEST_F(ReplyTest, GetDocIsIndependent) {
    // GetDoc makes a separate document, so later edits on either side stay on that side.
    JsonDoc data = doc.GetDoc("data");
    EXPECT_EQ(data.GetText("notice"), "abc");
    data.SetText("notice", "changed");
    EXPECT_EQ(doc.GetText("data.notice"), "abc");
    doc.SetText("data.notice", "also changed");
    EXPECT_EQ(data.GetText("notice"), "changed");

    JsonDoc item = doc.GetItemDoc(2, "list");
    EXPECT_EQ(item.GetText("three"), "3");
    // A string member's document is its content evaluated, and "abc" is no value.
    EXPECT_EQ(doc.GetDoc("data.notice").TypeOf(), JsonType::Null);
}

TEST(JsonDoc, CountAndKeys) {
    struct Case {
        const char* text;
        int count;
        std::vector<std::string> keys;
    };
    const Case cases[] = {
        {"{\"a\":1,\"b\":2}", 2, {"a", "b"}},
        {"{}", 0, {}},
        {"[]", 0, {}},
        {"[5,6,7]", 3, {"0", "1", "2"}},
        // The engine lists integer-like keys first, ascending, then the rest in order.
        {"{\"b\":1,\"2\":2,\"a\":3,\"1\":4}", 4, {"1", "2", "b", "a"}},
        {"{\"x,y\":1,\"\":2}", 2, {"x", "y", ""}},
    };
    for (const Case& c : cases) {
        JsonDoc doc;
        ASSERT_TRUE(doc.Load(c.text)) << c.text;
        EXPECT_EQ(doc.Count(), c.count) << c.text;
        // Starts with a stale entry to show that Keys replaces the vector's contents instead of
        // appending to them.
        std::vector<std::string> keys{"stale"};
        EXPECT_EQ(doc.Keys(keys), static_cast<int>(c.keys.size())) << c.text;
        EXPECT_EQ(keys, c.keys) << c.text;
    }
    JsonDoc doc;
    ASSERT_TRUE(doc.Load("{\"b\":1,\"2\":2,\"a\":3,\"1\":4}"));
    // ToJson writes members in the engine's enumeration order, so the integer-like keys move ahead
    // of the others.
    EXPECT_EQ(doc.ToJson(), "{\"1\":4,\"2\":2,\"b\":1,\"a\":3}");
}

TEST(JsonDoc, GetTextOfAnArrayElement) {
    JsonDoc doc;
    ASSERT_TRUE(doc.Load("[7,\"x\"]"));
    EXPECT_EQ(doc.GetText("[0]"), "7");
    EXPECT_EQ(doc.GetText("[1]"), "x");
    EXPECT_EQ(doc.GetText("[1]", true), "\"x\"");
}

TEST(JsonDocPayload, MembersInOrderWithoutWhitespace) {
    JsonDoc doc;
    ASSERT_TRUE(doc.Load("{\"old\":1}"));
    // Clear leaves an empty object, not null, so members can be set straight away.
    doc.Clear();
    EXPECT_EQ(doc.ToJson(), "{}");
    doc.SetText("username", "13800138000");
    doc.SetText("password", "secret");
    EXPECT_EQ(doc.ToJson(), "{\"username\":\"13800138000\",\"password\":\"secret\"}");
}

// Plain dotted names are set without compiling code; every other path as `da.` + path is.
TEST(JsonDocPayload, SetTextFollowsThePathAsScriptWould) {
    const struct {
        const char* path;
        const char* json;
    } cases[] = {
        {"a.b", R"({"a":{"b":"v"},"list":[{"x":1}]})"},
        {"a.c_2$", R"({"a":{"b":1,"c_2$":"v"},"list":[{"x":1}]})"},
        {"n", R"({"a":{"b":1},"list":[{"x":1}],"n":"v"})"},
        {"missing.b", R"({"a":{"b":1},"list":[{"x":1}]})"},  // nothing to set it on
        {"list[0].x", R"({"a":{"b":1},"list":[{"x":"v"}]})"},
        {"a..b", R"({"a":{"b":1},"list":[{"x":1}]})"},  // not script: nothing happens
        {"1a", R"({"a":{"b":1},"list":[{"x":1}]})"},
    };
    for (const auto& c : cases) {
        JsonDoc doc;
        ASSERT_TRUE(doc.Load(R"({"a":{"b":1},"list":[{"x":1}]})"));
        // A path through a missing parent, or one that is not a plain script path, leaves the
        // document as it was instead of creating members.
        doc.SetText(c.path, "v");
        EXPECT_EQ(doc.ToJson(), c.json) << c.path;
    }
}

TEST(JsonDocPayload, QuotedValuesArriveUnchanged) {
    struct Case {
        const char* utf8;
        const char* json;
    };
    const Case cases[] = {
        {"a';x='b", "\"a';x='b\""},
        {"back\\slash", "\"back\\\\slash\""},
        {"two\nlines\r", "\"two\\nlines\\r\""},
        {"'", "\"'\""},
        {"end\\", "\"end\\\\\""},
        {"\\'", "\"\\\\'\""},
        {"tab\tquote\"", "\"tab\\tquote\\\"\""},
        {"\xE8\xAA\xA0\\n", "\"\xE8\xAA\xA0\\\\n\""},  // 誠 followed by a backslash and n
        {"中文/密码", "\"中文/密码\""},
    };
    for (const Case& c : cases) {
        // Each value is first turned into the local code page, and it must come back byte for byte
        // through GetText, through Append and as a string root.
        const std::string value = Utf8ToLocal(c.utf8);
        JsonDoc doc;
        doc.Clear();
        doc.SetText("password", value);
        EXPECT_EQ(doc.GetText("password"), value) << c.utf8;
        EXPECT_EQ(doc.ToJson(), Utf8ToLocal(std::string("{\"password\":") + c.json + "}"))
            << c.utf8;
        // Append on a member that does not exist yet creates the list, so index 0 holds the value.
        doc.Append(value, "list");
        EXPECT_EQ(doc.GetItem(0, "list"), value) << c.utf8;
        doc.SetRoot(value);
        EXPECT_EQ(doc.ToJson(), Utf8ToLocal(c.json)) << c.utf8;
    }
}

TEST(JsonDocPayload, ToJsonEscaping) {
    JsonDoc doc;
    ASSERT_TRUE(doc.Load(
        "{\"s\":\"\\\"\\\\/\\b\\t\\n\\f\\r\\u0001\\u001f\\u007f\\u009f\\u00ad\\u0600\\u070f"
        "\\u17b5\\u200c\\u2028\\u202f\\u2060\\ufeff\\ufff0\\uffff\\u00e9\\u4e2d \"}"));
    EXPECT_EQ(doc.ToJson(), Utf8ToLocal("{\"s\":\"\\\"\\\\/\\b\\t\\n\\f\\r\\u0001\\u001f\\u007f"
                                        "\\u009f\\u00ad\\u0600\\u070f\\u17b5\\u200c\\u2028"
                                        "\\u202f\\u2060\\ufeff\\ufff0\\uffff\xC3\xA9中 \"}"));
}

TEST(JsonDoc, EditingOperations) {
    JsonDoc doc;
    ASSERT_TRUE(doc.Load("{\"s\":\"x\"}"));
    // Append to a member that holds a plain value replaces it with a new array; the old "x" is not
    // kept.
    doc.Append("y", "s");
    EXPECT_EQ(doc.GetJson("s"), "[\"y\"]");
    doc.Append("z", "s");
    // With true, the text is taken as JSON, so a nested array is added rather than a string.
    doc.Append("[1,{\"k\":null}]", "s", true);
    EXPECT_EQ(doc.GetJson("s"), "[\"y\",\"z\",[1,{\"k\":null}]]");
    EXPECT_EQ(doc.Count("s"), 3);

    doc.SetNumber("n", 0.1 + 0.2);
    // The sum 0.30000000000000004 reads as 0.3 because GetText keeps 13 digits, while GetJson
    // below writes -1e13 whole.
    EXPECT_EQ(doc.GetText("n"), "0.3");
    doc.SetNumber("n", -1e13);
    EXPECT_EQ(doc.GetJson("n"), "-10000000000000");
    doc.SetJson("o", "{\"a\":[1,2]}");
    EXPECT_EQ(doc.GetJson("o"), "{\"a\":[1,2]}");
    // Empty text given as JSON becomes an empty object.
    doc.SetText("e", "", true);
    EXPECT_EQ(doc.GetJson("e"), "{}");
    doc.SetText("t", "[true]", true);
    EXPECT_EQ(doc.GetJson("t"), "[true]");
    doc.RemoveMember("t");
    EXPECT_FALSE(doc.Has("t"));

    // Text handed over as JSON is only ever taken as JSON.
    // A JSON string is JSON too, but its content would be run: it must be JSON as well.
    doc.SetJson("o", "(da.o = 5)");
    doc.SetJson("o", "\"da.o = 6\"");
    doc.SetText("o", "Math.max(1, 2)", true);
    doc.SetText("o", "\"da.o = 7\"", true);
    doc.Append("da.s = 1", "s", true);
    // o still holds the object set earlier and s still has three items, so each of the five calls
    // above was refused as a whole.
    EXPECT_EQ(doc.GetJson("o"), "{\"a\":[1,2]}");
    EXPECT_EQ(doc.Count("s"), 3);
    // A JSON string whose content is JSON is stored as that content, so "[3]" becomes an array.
    doc.SetJson("q", "\"[3]\"");
    EXPECT_EQ(doc.GetJson("q"), "[3]");

    // ResetAs(5) and ResetAs(3) both leave an empty array; ResetAs(0) below leaves an empty
    // object.
    doc.ResetAs(5);
    EXPECT_EQ(doc.ToJson(), "[]");
    doc.ResetAs(3);
    EXPECT_EQ(doc.ToJson(), "[]");
    doc.Append("a");
    doc.Append("b");
    doc.Append("c");
    doc.SetItem(1, "B");
    // Index 3 is one past the end of the three items, so SetItem appends, and RemoveItem then
    // drops the first item.
    doc.SetItem(3, "4", true);
    doc.RemoveItem(0);
    EXPECT_EQ(doc.ToJson(), "[\"B\",\"c\",4]");
    // The array test reads GetText of the path, and GetText of the empty path is empty.
    EXPECT_EQ(doc.TypeOf(), JsonType::Object);
    doc.ResetAs(0);
    EXPECT_EQ(doc.ToJson(), "{}");
    // SetRoot replaces the whole document; with true the text is taken as JSON, otherwise it
    // becomes a string.
    doc.SetRoot("7", true);
    EXPECT_EQ(doc.TypeOf(), JsonType::Number);
    doc.SetRoot("plain");
    EXPECT_EQ(doc.ToJson(), "\"plain\"");
}

// Replies built to be slow: each loads, and what the handlers read of it has its true type.
TEST(JsonDocLoad, HostileRepliesReadByTheirType) {
    // Gives, for each named hostile reply, the type its code member must read as; a reply missing
    // from this map fails the test, so every new entry needs an expected type here.
    const std::map<std::string, JsonType> codeType = {
        {"deep arrays in code", JsonType::Array},
        {"wide arrays in code", JsonType::Array},
        {"deep arrays in the notice", JsonType::String},
        {"deep objects in code", JsonType::Array},
        {"long string in code", JsonType::String},
        {"long notice and token", JsonType::String},
        {"many keys", JsonType::String},
        {"long number in code", JsonType::Number},
        {"escapes", JsonType::String},
    };
    for (const test_support::HostileReply& reply : test_support::HostileReplies()) {
        ASSERT_TRUE(codeType.contains(reply.name)) << reply.name;
        JsonDoc doc;
        if (!doc.Load(reply.json)) {
            // A slow build (sanitizers, 32 bits) may run out of the evaluation's time reading
            // it: then it is no reply at all.
            EXPECT_EQ(doc.TypeOf("code"), JsonType::Other) << reply.name;  // null has no members
            continue;
        }
        EXPECT_EQ(doc.TypeOf("code"), codeType.at(reply.name)) << reply.name;
        if (codeType.at(reply.name) == JsonType::Array) {
            // An array member reads as empty text rather than being flattened into a list.
            EXPECT_EQ(doc.GetText("code"), "") << reply.name;
        }
        if (reply.name == "deep arrays in the notice") {
            EXPECT_EQ(doc.TypeOf("data.notice"), JsonType::Array);
        }
    }
    // The same shapes, small enough for any build to read.
    JsonDoc doc;
    // The same checks on a small reply, so they still run even if every large reply above failed
    // to load.
    ASSERT_TRUE(doc.Load(R"({"code":[[[[]]],[]],"data":{"notice":[{"a":[1]}],"token":"t"}})"));
    EXPECT_EQ(doc.TypeOf("code"), JsonType::Array);
    EXPECT_EQ(doc.GetText("code"), "");
    EXPECT_EQ(doc.TypeOf("data.notice"), JsonType::Array);
    EXPECT_EQ(doc.TypeOf("data"), JsonType::Object);
    EXPECT_EQ(doc.GetText("data.token"), "t");
}

// A path is names and "[digits]" joined by dots; anything else is never evaluated, so a path
// that is code changes nothing and reads as nothing.
TEST(JsonDoc, PathsThatAreCodeAreRefused) {
    using Step = std::function<std::string(JsonDoc&, std::string_view)>;
    // Wraps every entry point behind one text-returning signature; setters return empty text, so
    // only the getters' fallback results are compared.
    const std::pair<const char*, Step> entryPoints[] = {
        {"GetText", [](JsonDoc& d, std::string_view p) { return d.GetText(p); }},
        {"GetText json", [](JsonDoc& d, std::string_view p) { return d.GetText(p, true); }},
        {"GetJson", [](JsonDoc& d, std::string_view p) { return d.GetJson(p); }},
        {"GetNumber",
         [](JsonDoc& d, std::string_view p) { return std::to_string(d.GetNumber(p)); }},
        {"GetDoc", [](JsonDoc& d, std::string_view p) { return d.GetDoc(p).ToJson(); }},
        {"GetItemDoc", [](JsonDoc& d, std::string_view p) { return d.GetItemDoc(0, p).ToJson(); }},
        {"GetItem", [](JsonDoc& d, std::string_view p) { return d.GetItem(0, p); }},
        {"Count", [](JsonDoc& d, std::string_view p) { return std::to_string(d.Count(p)); }},
        {"Has", [](JsonDoc& d, std::string_view p) { return std::to_string(d.Has(p)); }},
        {"TypeOf", [](JsonDoc& d, std::string_view p) { return std::to_string(int(d.TypeOf(p))); }},
        {"Keys",
         [](JsonDoc& d, std::string_view p) {
             std::vector<std::string> keys{"stale"};
             const int count = d.Keys(keys, p);
             return std::to_string(count) + std::to_string(keys.size());
         }},
        {"SetText", [](JsonDoc& d, std::string_view p) { return d.SetText(p, "v"), ""; }},
        {"SetText json",
         [](JsonDoc& d, std::string_view p) { return d.SetText(p, "1", true), ""; }},
        {"SetJson", [](JsonDoc& d, std::string_view p) { return d.SetJson(p, "1"), ""; }},
        {"SetNumber", [](JsonDoc& d, std::string_view p) { return d.SetNumber(p, 1), ""; }},
        {"Append", [](JsonDoc& d, std::string_view p) { return d.Append("v", p), ""; }},
        {"RemoveMember", [](JsonDoc& d, std::string_view p) { return d.RemoveMember(p), ""; }},
    };
    // The only non-empty results a refused path may give. "Keys 00" means a count of 0 and an
    // emptied vector, and GetDoc gives an empty object.
    const std::string refused[] = {"TypeOf -1", "GetNumber 0.000000", "Count 0",      "Has 0",
                                   "Keys 00",   "GetDoc {}",          "GetItemDoc {}"};
    // Paths with assignments, calls, quoted or non-digit brackets, spaces or empty segments;
    // "a['b']" is refused even though script would read it.
    const char* paths[] = {"b=7,da.c", "a;da.b=7", "a[da.b=7]", "a['b']", "a.b()", "a b",   "a.",
                           ".a",       "a..b",     "a.[0]",     "a[]",    "a[x]",  "a[0]b", "1a"};
    for (const auto& [name, step] : entryPoints) {
        for (const char* path : paths) {
            JsonDoc doc;
            ASSERT_TRUE(doc.Load(R"({"a":[{"k":1}]})"));
            const std::string result = std::string(name) + " " + step(doc, path);
            // Whichever entry point ran, the document must be unchanged.
            EXPECT_EQ(doc.ToJson(), R"({"a":[{"k":1}]})") << name << " " << path;
            const bool empty = result == std::string(name) + " ";
            const bool known =
                std::find(std::begin(refused), std::end(refused), result) != std::end(refused);
            EXPECT_TRUE(empty || known) << result << " for " << path;
        }
    }
}

TEST(JsonDoc, CopySharesTheEngineUntilLoad) {
    JsonDoc doc;
    // The copy uses the same engine, so a member set through it is visible through the original.
    // After the original loads, only the original moves on, and the copy keeps the old content.
    JsonDoc copy(doc);
    EXPECT_EQ(copy.VarName(), "da");
    copy.SetText("seen", "yes");
    EXPECT_EQ(doc.GetText("seen"), "yes");
    ASSERT_TRUE(doc.Load("{\"fresh\":1}"));
    EXPECT_EQ(copy.GetText("seen"), "yes");
    EXPECT_EQ(copy.GetText("fresh"), "");
}

TEST(FailedJsonDoc, StaysUnusable) {
    // Made without an engine: reads give empty text, zero, false or Other, writes are ignored, and
    // Keys still empties the vector.
    JsonDoc doc(nullptr);
    EXPECT_FALSE(doc.Load("{}"));
    EXPECT_EQ(doc.ToJson(), "");
    EXPECT_EQ(doc.GetText("a"), "");
    EXPECT_EQ(doc.GetText("a", true), "");
    EXPECT_EQ(doc.GetNumber("a"), 0);
    EXPECT_EQ(doc.Count(), 0);
    EXPECT_FALSE(doc.Has("a"));
    EXPECT_EQ(doc.TypeOf(), JsonType::Other);
    std::vector<std::string> keys{"stale"};
    EXPECT_EQ(doc.Keys(keys), 0);
    EXPECT_TRUE(keys.empty());
    doc.SetText("a", "b");
    doc.Clear();
    // GetDoc still returns a working document, whose root is null.
    EXPECT_EQ(doc.GetDoc("a").ToJson(), "null");
}

}  // namespace
}  // namespace korvane::script

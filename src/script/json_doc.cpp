#include "script/json_doc.h"

#include <charconv>
#include <utility>

#include "script/compiled_script.h"
#include "script/json_support_script.h"
#include "script/script_engine.h"
#include "script/script_literal.h"

namespace korvane::script {

namespace {

// "%.13g" in the C locale, as the document writes and reads numbers, whatever locale the
// window system has set.
std::string FormatNumber(double number) {
    char buffer[32];
    const auto end =
        std::to_chars(buffer, buffer + sizeof buffer, number, std::chars_format::general, 13).ptr;
    return std::string(buffer, end);
}

std::string Decimal(int value) {
    return std::to_string(value);
}

// A value between quotes (q = "'") or raw as script text.
std::string Quoted(std::string_view value, bool raw) {
    if (raw) {
        return std::string(value);
    }
    std::string quoted(1, '\'');
    quoted.append(EscapeForSingleQuotes(value)).push_back('\'');
    return quoted;
}

// The name of the document in its engine.
constexpr std::string_view kDocName = "da";

// Assigns to `target` what the preamble's guard gives for a text passed as an argument.
std::string JsonAssignment(const std::string& target) {
    return "(function (text) { " + target + " = korvane_json_value(text); })";
}

// Accepts JSON text only: what a caller hands over as script text is never run as code.
constexpr std::string_view kJsonTest = "(function (text) { JSON.parse(text); })";

// The engine's own JSON object and date form give way to the support script's.
constexpr std::string_view kRemoveNativeJson = "delete this.JSON; delete Date.prototype.toJSON;";

// The guard every text handed over as JSON passes: what eval of the text gives, but only when
// the text is JSON text; a JSON string literal has its content evaluated in turn, as eval of
// the text would, so the content must be JSON text too. Throws otherwise. Then the loader of
// received text: the document becomes that value, or null; true when it holds one.
constexpr std::string_view kGuardAndLoader =
    "function korvane_json_value(text) {"
    " var value = JSON.parse(text);"
    " if (typeof value === 'string') { JSON.parse(value); value = (0, eval)(value); }"
    " return value; }\n"
    "function korvane_load(text) { da = null; da = korvane_json_value(text); return null != da; }\n"
    // What Clear, SetText on a dotted path of names, and ToJson evaluate, as functions: they
    // run for every request, and compiling their code each time cost more than running it.
    "function korvane_clear() { da = {}; }\n"
    "function korvane_set_text(path, value) {"
    " var names = path.split('.'), at = da, i;"
    " for (i = 0; i + 1 < names.length; i++) { at = at[names[i]]; }"
    " at[names[names.length - 1]] = value; }\n"
    "function korvane_to_json() { return JSON.stringify(da); }\n"
    // TypeOf's answer without writing the value out: only arrays write as "[...]".
    "function korvane_type_of(v) {"
    " if (v == null) { return 0; }"
    " switch (typeof v) { case 'string': return 6; case 'number': return 2;"
    " case 'object': return Object.prototype.toString.call(v) === '[object Array]' ? 5 : 4; }"
    " return -1; }";

bool IsNameStart(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == '$';
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Names and "[digits]" joined by dots ("data.token", "list[2].name", "[0]"): the only paths
// spliced into script text, so a path can never be code.
bool IsMemberPath(std::string_view path) {
    std::size_t at = 0;
    bool afterDot = true;  // a name may start here
    while (at < path.size()) {
        if (path[at] == '[') {
            const std::size_t close = path.find(']', at);
            if ((afterDot && at > 0) || close == std::string_view::npos || close == at + 1) {
                return false;
            }
            for (std::size_t i = at + 1; i < close; ++i) {
                if (!IsDigit(path[i])) {
                    return false;
                }
            }
            at = close + 1;
            afterDot = false;
        } else if (path[at] == '.') {
            if (afterDot) {
                return false;
            }
            ++at;
            afterDot = true;
        } else {
            if (!afterDot || !IsNameStart(path[at])) {
                return false;
            }
            while (at < path.size() && (IsNameStart(path[at]) || IsDigit(path[at]))) {
                ++at;
            }
            afterDot = false;
        }
    }
    return !afterDot;
}

// A path of plain names ("data.token"), which korvane_set_text follows as `da.` + path would.
bool IsNamePath(std::string_view path) {
    return IsMemberPath(path) && path.find('[') == std::string_view::npos;
}

// A member path, or the empty path where an operation takes it as the whole document.
bool IsMemberPathOrEmpty(std::string_view path) {
    return path.empty() || IsMemberPath(path);
}

// What every document's engine starts with, compiled once for the process: the support
// script instead of the engine's JSON, the empty document, the guard and the loader.
const CompiledScript& Preamble() {
    static_assert(kDocName == "da", "the loader names the document");
    static const std::string source =
        std::string(kRemoveNativeJson) + "\n" + std::string(JsonSupportScript) + "\n;var " +
        std::string(kDocName) + "={};\n" + std::string(kGuardAndLoader);
    static const CompiledScript preamble(source);
    return preamble;
}

}  // namespace

void JsonDoc::PrepareEngines() {
    Preamble();
}

JsonDoc::JsonDoc() : varName_(kDocName) {
    CreateEngine();
}

JsonDoc::JsonDoc(std::shared_ptr<ScriptEngine> engine)
    : varName_(kDocName), engine_(std::move(engine)) {
    SetUpEngine();
}

JsonDoc::~JsonDoc() = default;
JsonDoc::JsonDoc(const JsonDoc& other) = default;
JsonDoc& JsonDoc::operator=(const JsonDoc& other) = default;

void JsonDoc::CreateEngine() {
    engine_ = ScriptEngine::Create();
    SetUpEngine();
}

void JsonDoc::SetUpEngine() {
    if (!engine_) {
        return;
    }
    engine_->Execute(Preamble());
}

bool JsonDoc::Load(std::string_view text) {
    if (engine_) {
        engine_.reset();
        CreateEngine();
    }
    if (!engine_) {
        return false;
    }
    const std::string_view args[] = {text};
    return engine_->CallGlobal("korvane_load", args) == "true";
}

std::string JsonDoc::ToJson() {
    return engine_ ? engine_->CallGlobal("korvane_to_json", {}).value_or(std::string())
                   : std::string();
}

void JsonDoc::SetText(std::string_view path, std::string_view value, bool asJson) {
    if (!IsMemberPath(path)) {
        return;
    }
    if (!asJson && IsNamePath(path)) {
        if (engine_) {
            const std::string_view args[] = {path, value};
            engine_->CallGlobal("korvane_set_text", args);
        }
        return;
    }
    if (!asJson) {
        Eval(varName_ + "." + std::string(path) + "=" + Quoted(value, false));
        return;
    }
    AssignJson(varName_ + "." + std::string(path), value.empty() ? std::string_view("{}") : value);
}

void JsonDoc::SetJson(std::string_view path, std::string_view json) {
    if (!IsMemberPath(path)) {
        return;
    }
    AssignJson(varName_ + "." + std::string(path), json);
}

void JsonDoc::SetNumber(std::string_view path, double number) {
    if (!IsMemberPath(path)) {
        return;
    }
    Eval(varName_ + "." + std::string(path) + "=" + FormatNumber(number));
}

double JsonDoc::GetNumber(std::string_view path) {
    if (!engine_ || !IsMemberPath(path)) {
        return 0;
    }
    const double number = engine_->EvalNumber(varName_ + "." + std::string(path)).value_or(0);
    return number == number ? number : 0;
}

std::string JsonDoc::GetJson(std::string_view path) {
    if (!IsMemberPath(path)) {
        return {};
    }
    return EvalText("JSON.stringify(" + varName_ + "." + std::string(path) + ")");
}

std::string JsonDoc::GetText(std::string_view path, bool asJson) {
    if (!IsMemberPath(path)) {
        return {};
    }
    if (asJson) {
        return EvalText("JSON.stringify(" + Joined(path) + ")");
    }
    if (!engine_) {
        return {};
    }
    const JsonType type = TypeOf(path);
    if (type == JsonType::Number) {
        return FormatNumber(GetNumber(path));
    }
    if (type == JsonType::Array) {
        // Its text form would walk all of it; no caller reads an array as text.
        return {};
    }
    return EvalText(Joined(path));
}

JsonDoc JsonDoc::GetDoc(std::string_view path) {
    JsonDoc doc;
    if (!IsMemberPath(path)) {
        return doc;
    }
    doc.Load(EvalText("JSON.stringify(" + Joined(path) + ")"));
    return doc;
}

int JsonDoc::Count(std::string_view path) {
    if (!IsMemberPathOrEmpty(path)) {
        return 0;
    }
    const std::string target = path.empty() ? varName_ : Joined(path);
    return Truncated(EvalNumber("get__count(" + target + ")"));
}

void JsonDoc::Append(std::string_view value, std::string_view path, bool raw) {
    if (!IsMemberPathOrEmpty(path) || (raw && !IsJson(value))) {
        return;
    }
    const std::string t = Target(path);
    Eval("if (Object.prototype.toString.call(" + t + ") != '[object Array]') { " + t +
         "=new Array();} " + t + ".push(" + Quoted(value, raw) + ")");
}

JsonDoc JsonDoc::GetItemDoc(int index, std::string_view path) {
    JsonDoc doc;
    if (!IsMemberPathOrEmpty(path)) {
        return doc;
    }
    doc.Load(EvalText("JSON.stringify(" + Target(path) + "[" + Decimal(index) + "])"));
    return doc;
}

std::string JsonDoc::GetItem(int index, std::string_view path, bool asJson) {
    if (!IsMemberPathOrEmpty(path)) {
        return {};
    }
    const std::string item = Target(path) + "[" + Decimal(index) + "]";
    return EvalText(asJson ? "JSON.stringify(" + item + ")" : item);
}

void JsonDoc::SetItem(int index, std::string_view value, bool raw) {
    if (raw && !IsJson(value)) {
        return;
    }
    Eval(varName_ + "[" + Decimal(index) + "]=" + Quoted(value, raw));
}

void JsonDoc::RemoveItem(int index) {
    Eval(varName_ + ".splice(" + Decimal(index) + ",1)");
}

void JsonDoc::RemoveMember(std::string_view path) {
    if (!IsMemberPath(path)) {
        return;
    }
    Eval("delete " + varName_ + "." + std::string(path));
}

void JsonDoc::ResetAs(int type) {
    if (type == 0 || type == 4) {
        Eval("var " + varName_ + "={}");
    } else if (type == 5) {
        Eval("var " + varName_ + "=new Array()");
    }
}

void JsonDoc::SetRoot(std::string_view value, bool raw) {
    if (raw && !IsJson(value)) {
        return;
    }
    Eval(varName_ + "=" + Quoted(value, raw));
}

bool JsonDoc::Has(std::string_view path) {
    if (!IsMemberPath(path)) {
        return false;
    }
    return EvalBool(varName_ + "." + std::string(path) + " !=null");
}

int JsonDoc::Keys(std::vector<std::string>& list, std::string_view path) {
    if (!IsMemberPathOrEmpty(path)) {
        list.clear();
        return 0;
    }
    std::string names =
        EvalText("var ary=''; for (var key in " + Target(path) + ") {ary=ary+ key+','; }");
    for (std::string_view support : {"toJSONString,", "parseJSON,"}) {
        for (auto at = names.find(support); at != std::string::npos; at = names.find(support)) {
            names.erase(at, support.size());
        }
    }
    Eval("ary=null");
    list.clear();
    std::size_t start = 0;
    for (auto comma = names.find(','); comma != std::string::npos; comma = names.find(',', start)) {
        list.push_back(names.substr(start, comma - start));
        start = comma + 1;
    }
    if (start < names.size()) {
        list.push_back(names.substr(start));
    }
    return static_cast<int>(list.size());
}

JsonType JsonDoc::TypeOf(std::string_view path) {
    if (!IsMemberPathOrEmpty(path)) {
        return JsonType::Other;
    }
    const std::optional<double> code = EvalNumber("korvane_type_of(" + Target(path) + ")");
    switch (code ? static_cast<int>(*code) : -1) {
        case 0:
            return JsonType::Null;
        case 2:
            return JsonType::Number;
        case 4:
            return JsonType::Object;
        case 5:
            // An array document read whole still answers Object, as the test by its written
            // form ("[" first) always did: that form of the empty path never evaluates.
            return path.empty() ? JsonType::Object : JsonType::Array;
        case 6:
            return JsonType::String;
        default:
            return JsonType::Other;
    }
}

void JsonDoc::Clear() {
    if (engine_) {
        engine_->CallGlobal("korvane_clear", {});
    }
}

std::string JsonDoc::Target(std::string_view path) const {
    return path.empty() ? varName_ : varName_ + "." + std::string(path);
}

std::string JsonDoc::Joined(std::string_view path) const {
    return varName_ + (path.starts_with('[') ? "" : ".") + std::string(path);
}

void JsonDoc::Eval(const std::string& code) {
    if (engine_) {
        engine_->Execute(code);
    }
}

std::string JsonDoc::EvalText(const std::string& code) {
    return engine_ ? engine_->EvalText(code).value_or(std::string()) : std::string();
}

std::optional<double> JsonDoc::EvalNumber(const std::string& code) {
    return engine_ ? engine_->EvalNumber(code) : std::nullopt;
}

bool JsonDoc::EvalBool(const std::string& code) {
    return engine_ && engine_->EvalBool(code).value_or(false);
}

void JsonDoc::AssignJson(const std::string& target, std::string_view json) {
    if (engine_) {
        const std::string_view args[] = {json};
        engine_->CallExpression(JsonAssignment(target), args);
    }
}

bool JsonDoc::IsJson(std::string_view text) {
    const std::string_view args[] = {text};
    return engine_ && engine_->CallExpression(kJsonTest, args).has_value();
}

int JsonDoc::Truncated(std::optional<double> number) {
    if (!number || !(*number > -2147483648.0 && *number < 2147483648.0)) {
        return 0;
    }
    return static_cast<int>(*number);
}

}  // namespace korvane::script

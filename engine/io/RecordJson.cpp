/*
 * Parses JSON text and CBOR through one depth-limited handler, writes both forms, and reports
 * field problems met while records are read. Both parse functions go through ParseWith, which
 * turns a refusal, a syntax error or an exception into an empty optional plus an optional message.
 */
#include "engine/io/RecordJson.h"

#include "engine/platform/Log.h"

namespace engine::record {

namespace {
constexpr int kMaxLoggedProblems = 20;

// Builds the DOM like nlohmann's own parser but refuses deep nesting before
// the reader recurses into it.
class DepthLimitedSax : public nlohmann::detail::json_sax_dom_parser<Json> {
public:
    using Base = nlohmann::detail::json_sax_dom_parser<Json>;
    // The false tells the base not to throw on a parse error.
    explicit DepthLimitedSax(Json& root) : Base(root, false) {}

    // The parser is a template on the handler type, so it calls this method although it hides the
    // base's rather than overriding it. With a limit of 64, the 65th open level is refused, and
    // returning false stops the parse.
    bool start_object(std::size_t n) {
        if (++depth_ > kMaxNesting) return TooDeep();
        return Base::start_object(n);
    }
    bool end_object() {
        --depth_;
        return Base::end_object();
    }
    bool start_array(std::size_t n) {
        if (++depth_ > kMaxNesting) return TooDeep();
        return Base::start_array(n);
    }
    bool end_array() {
        --depth_;
        return Base::end_array();
    }
    bool parse_error(std::size_t position, const std::string& token, const nlohmann::detail::exception& ex) {
        failed_ = true;
        message_ = ex.what();
        (void)position;
        (void)token;
        return false;
    }
    bool failed() const { return failed_; }
    const std::string& message() const { return message_; }

private:
    bool TooDeep() {
        failed_ = true;
        message_ = "nesting too deep";
        return false;
    }
    int depth_ = 0;
    bool failed_ = false;
    std::string message_;
};

template <class F>
std::optional<Json> ParseWith(F&& parse, std::string* error) {
    Json root;
    DepthLimitedSax sax(root);
    bool ok = false;
    try {
        ok = parse(sax);
    } catch (const std::exception& e) {
        if (error) *error = e.what();
        return std::nullopt;
    }
    if (!ok || sax.failed()) {
        if (error) *error = sax.message().empty() ? "malformed data" : sax.message();
        return std::nullopt;
    }
    return root;
}

}  // namespace

void ReadContext::Problem(std::string_view what) {
    // Counting goes on past the cap: problems 1 to 20 are logged in full, the 21st gives the
    // closing line, later ones are only counted.
    ++problems_;
    if (problems_ <= kMaxLoggedProblems) {
        Log::Warningf("{}: {} at '{}'; the default is used", source_, what, Path());
    } else if (problems_ == kMaxLoggedProblems + 1) {
        Log::Warningf("{}: more problems; no further lines", source_);
    }
}

// Joins the pushed field names, as in "pose.position.x". The list reader pushes no index, so a
// fault in an element names only the list.
std::string ReadContext::Path() const {
    std::string p;
    for (const auto& part : path_) {
        if (!p.empty()) p += '.';
        p += part;
    }
    return p.empty() ? std::string("(record)") : p;
}

std::string ToJsonText(const Json& value, int indent) {
    return value.dump(indent, ' ', false, Json::error_handler_t::replace);
}

std::string ToCbor(const Json& value) {
    std::string out;
    Json::to_cbor(value, nlohmann::detail::output_adapter<char, std::string>(out));
    return out;
}

std::optional<Json> ParseJsonText(std::string_view text, std::string* error) {
    return ParseWith([&](DepthLimitedSax& sax) { return Json::sax_parse(text.begin(), text.end(), &sax); }, error);
}

std::optional<Json> ParseCbor(std::string_view bytes, std::string* error) {
    return ParseWith(
        [&](DepthLimitedSax& sax) {
            // The final true demands that the input ends with the value; trailing bytes are an
            // error.
            return Json::sax_parse(bytes.begin(), bytes.end(), &sax, nlohmann::detail::input_format_t::cbor, true);
        },
        error);
}

}  // namespace engine::record

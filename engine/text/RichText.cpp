/*
 * Turns markup into a flat list of styled runs in one pass from left to right. Run cuts the input
 * at opening brackets and line ends, and hands each bracketed piece through SplitTag to Apply,
 * which changes the style stack, emits a sprite or break, or refuses. A refusal puts the bracket
 * out as plain text, and scanning resumes just behind it. Each emitted run is stamped with the
 * cached style, so that cache must agree with the stack before anything more is emitted.
 * StripRichText reuses the same parser and discards the styles.
 */
#include "engine/text/RichText.h"

#include <charconv>
#include <optional>

namespace engine {
namespace {

enum class TagKind { Bold, Size, Color };

// The views point into the markup being parsed, so a Tag must not outlive it. An empty name stands
// for "not a tag": it matches nothing in Apply, which then refuses it.
struct Tag {
    bool closing = false;
    std::string_view name;   // lower-case comparisons below
    std::string_view value;  // after '=' (quotes removed), or the name=... attribute
};

// Folds ASCII letters only and ignores the locale; other bytes, UTF-8 sequences included, must
// match exactly.
bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

std::string_view Unquote(std::string_view s) {
    s = Trim(s);
    // Only a matching pair is removed. The length check keeps a single quote character from
    // counting as both ends.
    if (s.size() >= 2 && (s.front() == '"' || s.front() == '\'') && s.back() == s.front())
        return s.substr(1, s.size() - 2);
    return s;
}

bool IsLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Splits "<name=value>" / "<name attr=value>" / "</name>" (body without brackets). A tag
// starts with its name right after the bracket and ends without spaces before the closing
// one, so prose such as "a < b > c" is never taken for markup.
Tag SplitTag(std::string_view body) {
    Tag tag;
    if (!body.empty() && body.front() == '/') {
        tag.closing = true;
        body.remove_prefix(1);
    }
    if (body.empty() || !IsLetter(body.front()) || body.back() == ' ' || body.back() == '\t') return Tag{};
    // Whichever comes first, '=' or a space, ends the name and selects the form. "size=20" gives
    // the name "size" and the value "20"; "sprite name=star" goes through the attribute branch.
    const std::size_t cut = body.find_first_of("= ");
    tag.name = body.substr(0, cut);
    if (cut == std::string_view::npos) return tag;
    std::string_view rest = body.substr(cut);
    if (rest.front() == '=') {
        tag.value = Unquote(rest.substr(1));
    } else {
        // <sprite name=X>: the one attribute we read; any other words make it no tag.
        rest = Trim(rest);
        const std::size_t eq = rest.find('=');
        if (eq == std::string_view::npos || !EqualsNoCase(Trim(rest.substr(0, eq)), "name") ||
            !EqualsNoCase(tag.name, "sprite"))
            return Tag{};
        tag.value = Unquote(rest.substr(eq + 1));
    }
    return tag;
}

// Accepts sizes above 0 and up to 1000, with an optional "px" suffix: "18px" gives 18, while a
// bare "px" keeps its letters and fails as a number.
std::optional<float> ParseSize(std::string_view v) {
    v = Trim(v);
    if (v.size() > 2 && EqualsNoCase(v.substr(v.size() - 2), "px")) v.remove_suffix(2);
    float size = 0.0f;
    auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), size);
    // The end pointer check rejects trailing characters such as "18abc". Writing the lower bound
    // as a negated comparison also rejects NaN, which a plain "size <= 0" would let through.
    if (ec != std::errc() || p != v.data() + v.size() || !(size > 0.0f) || size > 1000.0f)
        return std::nullopt;
    return size;
}

class Parser {
    // One open tag's effect on the style. Only the field that belongs to its kind is read.
    struct Change {
        TagKind kind = TagKind::Bold;
        float size = 0.0f;
        Color color;
    };

public:
    explicit Parser(const TextStyle& base) : m_base(base), m_current(base) {}

    // Moves the collected runs out at the end, so a Parser serves for one call.
    std::vector<TextRun> Run(std::string_view markup) {
        std::size_t i = 0;
        while (i < markup.size()) {
            const char c = markup[i];
            if (c == '\n') {
                Break();
                ++i;
            } else if (c == '\r') {
                ++i;
            } else if (c == '<') {
                const std::size_t end = markup.find('>', i + 1);
                const std::size_t nextOpen = markup.find('<', i + 1);
                // The closing bracket must come before any further opening one. In "a < b <b>c"
                // the first bracket is therefore plain text and the later tag still works.
                if (end != std::string_view::npos && (nextOpen == std::string_view::npos || nextOpen > end) &&
                    Apply(SplitTag(markup.substr(i + 1, end - i - 1)))) {
                    i = end + 1;
                } else {
                    Append("<");
                    ++i;
                }
            } else {
                const std::size_t next = markup.find_first_of("<\n\r", i);
                const std::size_t stop = next == std::string_view::npos ? markup.size() : next;
                Append(markup.substr(i, stop - i));
                i = stop;
            }
        }
        return std::move(m_runs);
    }

private:
    // The style is the base with every open tag's change applied in order, so
    // closing an outer tag keeps the changes of tags opened inside it. It is
    // cached and only recomputed when a tag closes.
    TextStyle Current() const { return m_current; }

    // Replays the remaining changes over the base. With base size 24, an opened size 30 and then
    // bold, closing the size leaves only bold on the stack, and the replay gives size 24, still
    // bold.
    void Recompute() {
        m_current = m_base;
        for (const Change& c : m_stack) ApplyChange(m_current, c);
    }

    static void ApplyChange(TextStyle& s, const Change& c) {
        switch (c.kind) {
            case TagKind::Bold:
                s.bold = true;
                break;
            case TagKind::Size:
                s.size = c.size;
                break;
            case TagKind::Color:
                s.color = c.color;
                break;
        }
    }

    void Pop(TagKind kind) {
        for (auto it = m_stack.rbegin(); it != m_stack.rend(); ++it) {
            if (it->kind == kind) {
                // A reverse iterator's base() is one element past the one it refers to, so
                // stepping once more yields the forward iterator of the match itself.
                m_stack.erase(std::next(it).base());
                Recompute();
                return;
            }
        }
    }

    // Returns true when the tag is consumed and false when it should show as text. Each refusal
    // happens before any run or stack change, so the caller can safely emit the bracket instead.
    bool Apply(const Tag& tag) {
        TagKind kind;
        if (EqualsNoCase(tag.name, "b"))
            kind = TagKind::Bold;
        else if (EqualsNoCase(tag.name, "size"))
            kind = TagKind::Size;
        else if (EqualsNoCase(tag.name, "color") || EqualsNoCase(tag.name, "colour"))
            kind = TagKind::Color;
        else if (EqualsNoCase(tag.name, "br") || EqualsNoCase(tag.name, "br/")) {
            if (tag.closing) return false;
            Break();
            return true;
        } else if (EqualsNoCase(tag.name, "sprite")) {
            if (tag.closing || tag.value.empty()) return false;
            TextRun run;
            run.kind = TextRun::Kind::Sprite;
            run.text = std::string(tag.value);
            run.style = Current();
            m_runs.push_back(std::move(run));
            return true;
        } else {
            return false;
        }

        // A stray closing tag is markup nobody wants to see; it simply closes nothing.
        if (tag.closing) {
            Pop(kind);
            return true;
        }
        Change change;
        change.kind = kind;
        switch (kind) {
            case TagKind::Bold:
                if (!tag.value.empty()) return false;
                break;
            case TagKind::Size: {
                const auto size = ParseSize(tag.value);
                if (!size) return false;
                change.size = *size;
                break;
            }
            case TagKind::Color:
                if (!Color::TryParseHtmlString(tag.value, change.color)) return false;
                break;
        }
        // Deeper nesting than any label needs is consumed without effect, which
        // keeps hostile markup linear to parse.
        if (m_stack.size() >= MaxDepth) return true;
        m_stack.push_back(change);
        // The new change is last on the stack, so applying it alone gives the same style as a full
        // replay.
        ApplyChange(m_current, change);
        return true;
    }

    void Append(std::string_view text) {
        if (text.empty()) return;
        const TextStyle style = Current();
        // Text that continues in an equal style joins the previous run, so "a<b></b>b" yields one
        // run "ab", and a refused bracket rejoins the words after it. A sprite or line break in
        // between starts a new run.
        if (!m_runs.empty() && m_runs.back().kind == TextRun::Kind::Text && m_runs.back().style == style) {
            m_runs.back().text += text;
            return;
        }
        TextRun run;
        run.text = std::string(text);
        run.style = style;
        m_runs.push_back(std::move(run));
    }

    void Break() {
        TextRun run;
        run.kind = TextRun::Kind::LineBreak;
        run.style = Current();
        m_runs.push_back(std::move(run));
    }

    static constexpr std::size_t MaxDepth = 64;

    TextStyle m_base;
    TextStyle m_current = m_base;
    std::vector<Change> m_stack;
    std::vector<TextRun> m_runs;
};

}  // namespace

std::vector<TextRun> ParseRichText(std::string_view markup, const TextStyle& base) {
    return Parser(base).Run(markup);
}

std::string StripRichText(std::string_view markup) {
    std::string out;
    // The base style is irrelevant here because only the text and the kind of each run are read.
    for (const TextRun& run : ParseRichText(markup, TextStyle{})) {
        if (run.kind == TextRun::Kind::Text)
            out += run.text;
        else if (run.kind == TextRun::Kind::LineBreak)
            out += '\n';
    }
    return out;
}

}  // namespace engine

// SVG as text: tags and attributes written directly, numbers rounded to hundredths of a pixel.

#include "plot/svg_writer.hpp"

#include <charconv>
#include <cmath>
#include <stdexcept>
#include <utility>

namespace {

// `value` in fixed notation with `decimals` places, printed once: the largest double has 309
// digits before the point.
std::string printed(double value, int decimals) {
    // Two decimals, a sign and the point bring the longest text to 313 characters, so 320 suffice.
    // to_chars writes no terminating null, hence the string is built from the end pointer.
    char text[320];
    const auto [end, error] =
        std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
    return std::string(text, error == std::errc{} ? end : text);
}

}  // namespace

std::string compact_number(double value) {
    if (!std::isfinite(value)) {
        throw std::domain_error("a picture coordinate is not a finite number");
    }
    // Beyond 1e15 a double has no hundredths left to write, and value * 100 could overflow.
    if (std::fabs(value) >= 1e15) {
        return printed(value, 0);
    }
    // Rounding goes half away from zero, before any text is made: -0.004 becomes minus zero here
    // and compares equal to 0 below.
    const double hundredths = std::round(value * 100);
    if (hundredths == 0) {
        return "0";  // also for a value that rounds to minus zero
    }
    std::string number = printed(hundredths / 100, 2);
    // Two decimals are always printed, so the trimming stops at the point at the latest: 100 goes
    // from "100.00" to "100." and then "100". Without a point it would eat the zeros of the whole
    // number.
    number.erase(number.find_last_not_of('0') + 1);
    if (number.back() == '.') {
        number.pop_back();
    }
    return number;
}

std::string escape_xml(std::string_view text) {
    std::string escaped;
    escaped.reserve(text.size());
    // Each input character is looked at once, so the ampersand of an entity just written is not
    // escaped again. Bytes of multi-byte UTF-8 characters match no case and pass unchanged.
    for (const char c : text) {
        switch (c) {
            case '&':
                escaped += "&amp;";
                break;
            case '<':
                escaped += "&lt;";
                break;
            case '>':
                escaped += "&gt;";
                break;
            case '"':
                escaped += "&quot;";
                break;
            case '\'':
                escaped += "&apos;";
                break;
            default:
                escaped += c;
        }
    }
    return escaped;
}

// Only the value is escaped; the name is written as given and must already be a valid XML name.
SvgAttribute::SvgAttribute(std::string_view attribute_name, std::string_view text)
    : name(attribute_name), value(escape_xml(text)) {}

// Without this overload a string literal would be ambiguous between the string_view and
// std::string constructors.
SvgAttribute::SvgAttribute(std::string_view attribute_name, const char* text)
    : SvgAttribute(attribute_name, std::string_view(text)) {}

SvgAttribute::SvgAttribute(std::string_view attribute_name, const std::string& text)
    : SvgAttribute(attribute_name, std::string_view(text)) {}

// A number that is not finite throws here, before the attribute reaches a document.
SvgAttribute::SvgAttribute(std::string_view attribute_name, double number)
    : name(attribute_name), value(compact_number(number)) {}

SvgAttribute::SvgAttribute(std::string_view attribute_name, int number)
    : name(attribute_name), value(std::to_string(number)) {}

// No separator follows the second number, because the next command's letter ends it.
void SvgPath::append_point(SvgPoint point) {
    data_ += compact_number(point.x);
    data_ += ' ';
    data_ += compact_number(point.y);
}

SvgPath& SvgPath::move_to(SvgPoint point) {
    data_ += 'M';
    append_point(point);
    return *this;
}

SvgPath& SvgPath::line_to(SvgPoint point) {
    data_ += data_.empty() ? 'M' : 'L';
    append_point(point);
    return *this;
}

// The radius is written twice because SVG arcs are elliptical; the 0 after it is the ellipse's
// rotation, which changes nothing on a circle. An arc needs a current point, so a move_to or
// line_to must come first.
SvgPath& SvgPath::arc_to(double radius, bool large_arc, bool sweep, SvgPoint end) {
    data_ += 'A';
    data_ += compact_number(radius);
    data_ += ' ';
    data_ += compact_number(radius);
    data_ += large_arc ? " 0 1 " : " 0 0 ";
    data_ += sweep ? "1 " : "0 ";
    append_point(end);
    return *this;
}

SvgPath& SvgPath::close() {
    data_ += 'Z';
    return *this;
}

SvgWriter::SvgWriter(double width, double height, const SvgAttributes& root_attributes) {
    document_ = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    SvgAttributes attributes{
        {"xmlns", "http://www.w3.org/2000/svg"},
        {"width", width},
        {"height", height},
        {"viewBox", "0 0 " + compact_number(width) + " " + compact_number(height)}};
    // Root attributes must not repeat the four names above, since XML allows a name only once per
    // element.
    attributes.insert(attributes.end(), root_attributes.begin(), root_attributes.end());
    open("svg", attributes);
}

// Leaves the tag unfinished: open and text add ">", element adds "/>". Values are already escaped
// by SvgAttribute, and escaping them again would turn "&amp;" into "&amp;amp;".
void SvgWriter::start_tag(std::string_view tag, const SvgAttributes& attributes) {
    document_ += '<';
    document_ += tag;
    for (const SvgAttribute& attribute : attributes) {
        document_ += ' ';
        document_ += attribute.name;
        document_ += "=\"";
        document_ += attribute.value;
        document_ += '"';
    }
}

void SvgWriter::open(std::string_view tag, const SvgAttributes& attributes) {
    start_tag(tag, attributes);
    document_ += ">\n";
    // Kept as an own string, since the caller's view may not last until the matching close.
    open_tags_.emplace_back(tag);
}

// The name comes from the stack, so elements can only be closed innermost first.
void SvgWriter::close() {
    if (open_tags_.empty()) {
        throw std::logic_error("closing an SVG element that was never opened");
    }
    document_ += "</";
    document_ += open_tags_.back();
    document_ += ">\n";
    open_tags_.pop_back();
}

void SvgWriter::element(std::string_view tag, const SvgAttributes& attributes) {
    start_tag(tag, attributes);
    document_ += "/>\n";
}

void SvgWriter::text(std::string_view tag, const SvgAttributes& attributes, std::string_view text) {
    start_tag(tag, attributes);
    document_ += '>';
    // No line break goes around the content, where it would become part of the text. The element
    // is finished within this call and never enters the stack.
    document_ += escape_xml(text);
    document_ += "</";
    document_ += tag;
    document_ += ">\n";
}

// Callable only on an rvalue, as in std::move(writer).finish(), because the document is moved out
// and the writer is spent.
std::string SvgWriter::finish() && {
    while (!open_tags_.empty()) {
        close();
    }
    return std::move(document_);
}

#pragma once
// Writes an SVG document as text: nested elements with attributes, text content escaped for
// XML, and numbers in the compact form coordinates need; it knows nothing of what is drawn.

#include <string>
#include <string_view>
#include <vector>

// `value` rounded to two decimals, without trailing zeros and without a negative zero:
// "12.5", "-3", "0". A number that is not finite has no place in a picture: std::domain_error.
std::string compact_number(double value);

// `text` with &, <, >, " and ' written as entities: safe as content and as an attribute value.
std::string escape_xml(std::string_view text);

struct SvgPoint {
    double x;
    double y;
};

// One attribute; a text value is escaped, a number written compactly.
struct SvgAttribute {
    SvgAttribute(std::string_view attribute_name, std::string_view text);
    SvgAttribute(std::string_view attribute_name, const char* text);
    SvgAttribute(std::string_view attribute_name, const std::string& text);
    SvgAttribute(std::string_view attribute_name, double number);
    SvgAttribute(std::string_view attribute_name, int number);

    std::string name;
    std::string value;  // as written between the quotes
};

using SvgAttributes = std::vector<SvgAttribute>;

// Path data in absolute commands and compact numbers, "M10 20L30 40Z".
class SvgPath {
  public:
    SvgPath& move_to(SvgPoint point);
    // A line from the current point; on an empty path, its start.
    SvgPath& line_to(SvgPoint point);
    // A circular arc of `radius` from the current point to `end`; `sweep` true turns clockwise
    // on the screen.
    SvgPath& arc_to(double radius, bool large_arc, bool sweep, SvgPoint end);
    SvgPath& close();

    bool empty() const { return data_.empty(); }
    const std::string& data() const { return data_; }

  private:
    void append_point(SvgPoint point);
    std::string data_;
};

// A document under construction: one line per tag, elements closed in the reverse order of
// opening, the root closed by finish().
class SvgWriter {
  public:
    // The root element, `width` x `height` px with a view box of the same size.
    SvgWriter(double width, double height, const SvgAttributes& root_attributes = {});

    void open(std::string_view tag, const SvgAttributes& attributes = {});
    void close();
    // An element without content.
    void element(std::string_view tag, const SvgAttributes& attributes = {});
    // An element whose content is `text`, escaped.
    void text(std::string_view tag, const SvgAttributes& attributes, std::string_view text);

    // Closes every element still open, the root last, and hands over the document.
    std::string finish() &&;

  private:
    void start_tag(std::string_view tag, const SvgAttributes& attributes);

    std::string document_;
    std::vector<std::string> open_tags_;
};

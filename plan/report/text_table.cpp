// Widths are the columns text takes on a terminal (display_width), never bytes, so that a name
// of combining or wide characters lines up as one of ASCII letters does.

#include "plan/report/text_table.hpp"

#include <algorithm>
#include <numeric>
#include <vector>

#include "text/outside_text.hpp"

namespace {

// Lays out rows of text cells as aligned tables, and breaks lines of prose and titles to a given
// width. render_table measures all cells first, then either prints one table or has pack share out
// the columns after the key among several, each printed by one_table with the key columns repeated
// at its left. Column numbers index the full set of columns, while a run's bounds index a list of
// such numbers, so a run is read through that list. wrap_text breaks at blanks; title_lines cuts a
// title into pieces that piece_lines joins again, breaking between pieces first and leaving
// wrap_text to deal with a piece too long for a line.
constexpr std::size_t kGap = 2;  // blanks between two columns

// The cells of one table: the columns it shows, by index, and their widths.
struct Layout {
    std::span<const TextColumn> columns;
    // Held by reference, so copying a Layout is cheap in cells, but the vector must outlive each
    // copy.
    const std::vector<std::vector<std::string>>& cells;  // headings first, then the rows
    // One per entry of `columns`, shown or not.
    std::vector<std::size_t> widths;
};

// The min keeps the unsigned subtraction from wrapping round: text wider than the column gets no
// blanks and is not cut.
std::string padded(const std::string& text, std::size_t width, bool left) {
    const std::string blanks(width - std::min(width, display_width(text)), ' ');
    return left ? text + blanks : blanks + text;
}

// Runs of neighbouring columns of one group (a column of no group alone), as [first, end).
std::vector<std::pair<std::size_t, std::size_t>> runs(std::span<const TextColumn> columns,
                                                      const std::vector<std::size_t>& shown) {
    // The bounds are positions in `shown`, not column numbers. A column with starts_table ends the
    // run before it even within the same group, so pack can begin a table there.
    std::vector<std::pair<std::size_t, std::size_t>> found;
    for (std::size_t first = 0; first < shown.size();) {
        std::size_t end = first + 1;
        const std::string_view group = columns[shown[first]].group;
        while (!group.empty() && end < shown.size() && columns[shown[end]].group == group &&
               !columns[shown[end]].starts_table) {
            ++end;
        }
        found.emplace_back(first, end);
        first = end;
    }
    return found;
}

// Counts the gaps inside the run but not the one before it: widths 5, 7 and 4 give 16 + 2 * 2 =
// 20. A run holds at least one column, so the count of gaps can't go below zero.
std::size_t run_width(const std::vector<std::size_t>& widths, const std::vector<std::size_t>& shown,
                      std::pair<std::size_t, std::size_t> run) {
    std::size_t width = kGap * (run.second - run.first - 1);
    for (std::size_t c = run.first; c < run.second; ++c) {
        width += widths[shown[c]];
    }
    return width;
}

// Widens the first column of each group whose name needs more room than its columns give: a
// dash and a blank on either side of the name.
void make_room_for_groups(std::span<const TextColumn> columns, std::vector<std::size_t>& widths,
                          const std::vector<std::size_t>& shown) {
    for (const auto& run : runs(columns, shown)) {
        const std::string_view group = columns[shown[run.first]].group;
        // For a name 10 wide the least is 14. Over columns of 4 and 5, which with their gap take
        // 11, the first column grows by 3 to 7.
        const std::size_t least = group.empty() ? 0 : display_width(group) + 4;
        const std::size_t width = run_width(widths, shown, run);
        if (width < least) {
            widths[shown[run.first]] += least - width;
        }
    }
}

std::string group_line(const Layout& layout, const std::vector<std::size_t>& shown) {
    std::string line;
    for (const auto& run : runs(layout.columns, shown)) {
        const std::string_view group = layout.columns[shown[run.first]].group;
        const std::size_t width = run_width(layout.widths, shown, run);
        std::string rule(width, ' ');
        if (!group.empty()) {
            const std::size_t name = display_width(group) + 2;
            // Needs width >= name, or the unsigned differences wrap round; make_room_for_groups
            // must have run on these same columns. An odd dash goes to the right: width 17 with a
            // name of 10 leaves 5 dashes, 2 before and 3 after.
            const std::size_t before = (width - name) / 2;
            rule.assign(before, '-');
            rule += ' ';
            rule += group;
            rule += ' ';
            rule.append(width - name - before, '-');
        }
        if (run.first > 0) {
            line.append(kGap, ' ');
        }
        line += rule;
    }
    return line;
}

std::string strip_end(std::string line) {
    // For a line empty or all blanks the search gives npos, and npos + 1 is 0, so the whole line
    // is erased and just the newline remains.
    line.erase(line.find_last_not_of(' ') + 1);
    return line + "\n";
}

// The table of the columns `shown`, a group line first when one of them has a group.
std::string one_table(Layout layout, const std::vector<std::size_t>& shown) {
    // A group split over two tables may need more room in each than it needed whole.
    make_room_for_groups(layout.columns, layout.widths, shown);
    std::string text;
    if (std::ranges::any_of(shown,
                            [&](std::size_t c) { return !layout.columns[c].group.empty(); })) {
        text += strip_end(group_line(layout, shown));
    }
    // The headings are the first entry of cells, so they come out as the first line here with no
    // case of their own.
    for (const auto& cells : layout.cells) {
        std::string line;
        for (std::size_t i = 0; i < shown.size(); ++i) {
            const std::size_t c = shown[i];
            if (i > 0) {
                line.append(kGap, ' ');
            }
            line += padded(cells[c], layout.widths[c], layout.columns[c].left);
        }
        text += strip_end(line);
    }
    return text;
}

// The columns after the key packed into tables of at most `room` columns each, group by group;
// a group that alone is wider is packed column by column.
std::vector<std::vector<std::size_t>> pack(const Layout& layout, std::size_t key_columns,
                                           std::size_t room) {
    // The key columns are left out, since render_table puts them in front of each table itself.
    std::vector<std::size_t> rest(layout.columns.size() - key_columns);
    std::iota(rest.begin(), rest.end(), key_columns);
    std::vector<std::vector<std::size_t>> tables;
    std::size_t used = 0;
    // `width` includes the gap before the columns placed. With room for 30, runs of 12 and 10 use
    // 14 + 12 = 26, and one of 9 would make 37, so it opens a new table. As a table is opened only
    // to be filled at once, none stays empty, and a column wider than the room still gets a table.
    const auto place = [&](std::size_t first, std::size_t end, std::size_t width) {
        if (tables.empty() || layout.columns[rest[first]].starts_table || used + width > room) {
            tables.emplace_back();
            used = 0;
        }
        for (std::size_t c = first; c < end; ++c) {
            tables.back().push_back(rest[c]);
        }
        used += width;
    };
    for (const auto& run : runs(layout.columns, rest)) {
        const std::size_t width = kGap + run_width(layout.widths, rest, run);
        if (width <= room) {
            place(run.first, run.second, width);
            continue;
        }
        // The first columns of a split group may still join the table already begun, if they fit
        // there.
        for (std::size_t c = run.first; c < run.second; ++c) {
            place(c, c + 1, kGap + layout.widths[rest[c]]);
        }
    }
    return tables;
}

void append_wrapped_line(std::string& out, std::string_view line, std::size_t width) {
    if (display_width(line) <= width) {
        out += line;
        return;
    }
    // A line that fits was copied as it is; from here on, blanks between words shrink to one and
    // the indentation is repeated on each new line. A line of blanks alone has no word, so it adds
    // nothing.
    const std::size_t indent = std::min(line.find_first_not_of(' '), line.size());
    const std::string_view indentation = line.substr(0, indent);
    std::size_t column = 0;  // of the line being filled; 0 before its first word
    std::size_t at = indent;
    while (at < line.size()) {
        const std::size_t word_end = std::min(line.find(' ', at), line.size());
        const std::string_view word = line.substr(at, word_end - at);
        if (!word.empty()) {
            const std::size_t word_width = display_width(word);
            // At width 10, "  aaa bbbb cc" fills to 5, then to 5 + 1 + 4 = 10, which still fits;
            // "cc" would reach 13 and starts a new line. The test on column lets a word longer
            // than the width stand whole on its own line instead of breaking again and again.
            if (column > 0 && column + 1 + word_width > width) {
                out += '\n';
                column = 0;
            }
            if (column == 0) {
                out += indentation;
                column = indent;
            } else {
                out += ' ';
                ++column;
            }
            out += word;
            column += word_width;
        }
        at = word_end + 1;
    }
}

}  // namespace

// Each row must have at least as many cells as there are columns, since they are read by index
// unchecked. A width of 0 means one table, however wide.
std::string render_table(std::span<const TextColumn> columns,
                         const std::vector<std::vector<std::string>>& rows, std::size_t key_columns,
                         std::size_t width) {
    std::vector<std::vector<std::string>> cells;
    cells.emplace_back();
    for (const TextColumn& column : columns) {
        cells[0].emplace_back(column.heading);
    }
    cells.insert(cells.end(), rows.begin(), rows.end());
    Layout layout{columns, cells, std::vector<std::size_t>(columns.size())};
    for (auto& row : cells) {
        for (std::size_t c = 0; c < columns.size(); ++c) {
            // Cutting comes before measuring, so the column is sized to the shortened text.
            // Headings are cut too, and a `most` of 0 sets no limit.
            if (columns[c].most > 0) {
                row[c] = cut_in_middle(row[c], columns[c].most);
            }
            layout.widths[c] = std::max(layout.widths[c], display_width(row[c]));
        }
    }
    std::vector<std::size_t> all(columns.size());
    std::iota(all.begin(), all.end(), 0);
    // Done for the whole table before packing, so that pack measures groups with room for their
    // names.
    make_room_for_groups(columns, layout.widths, all);
    key_columns = std::min(key_columns, columns.size());
    const std::vector<std::size_t> key(all.begin(), all.begin() + static_cast<long>(key_columns));
    if (width == 0 || key_columns == columns.size()) {
        return one_table(layout, all);
    }
    std::size_t key_width = 0;
    for (const std::size_t c : key) {
        key_width += layout.widths[c] + kGap;
    }
    // Takes off the gap after the last key column, as pack counts a gap before what it places.
    // Keys of 6 and 8 give 8 + 10 - 2 = 16, leaving 64 of 80. The min covers a table with no key.
    key_width -= std::min(key_width, kGap);
    std::string text;
    // When the key alone fills the width the room is 0, and each remaining column gets its own
    // table.
    for (const auto& part : pack(layout, key_columns, width - std::min(width, key_width))) {
        std::vector<std::size_t> shown = key;
        shown.insert(shown.end(), part.begin(), part.end());
        if (!text.empty()) {
            text += '\n';
        }
        text += one_table(layout, shown);
    }
    return text;
}

std::string wrap_text(std::string_view text, std::size_t width) {
    std::string out;
    std::size_t at = 0;
    while (true) {
        const std::size_t line_end = text.find('\n', at);
        // On the last line line_end is npos, and substr takes all that is left. Newlines in the
        // text are kept, so text ending in one still ends in one.
        append_wrapped_line(out, text.substr(at, line_end - at), width);
        if (line_end == std::string_view::npos) {
            return out;
        }
        out += '\n';
        at = line_end + 1;
    }
}

std::string piece_lines(std::span<const LinePiece> pieces, std::string_view indent,
                        std::size_t width) {
    // The part of a joint that stays at a line's end when the line breaks there: ";" of "; ", and
    // nothing of an empty joint.
    const auto mark = [](std::string_view joint) { return joint.substr(0, joint.find(' ')); };
    std::string lines;
    std::string line(indent);
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        if (i > 0) {
            const std::string_view joint = pieces[i - 1].joint;
            // Counts the mark after this piece as well, so that it still fits if the line breaks
            // there next. At width 20, a line of 10, a joint of 2, a piece of 7 and a mark of 1
            // just fit.
            const std::size_t wide = display_width(line) + display_width(joint) +
                                     display_width(pieces[i].text) +
                                     display_width(mark(pieces[i].joint));
            if (wide > width) {
                // Wrapped because a single piece may be wider than the line; a line of several
                // pieces has already been tested.
                lines += wrap_text(line + std::string(mark(joint)), width) + "\n";
                line = indent;
            } else {
                line += joint;
            }
        }
        line += pieces[i].text;
    }
    return pieces.empty() ? lines : lines + wrap_text(line, width) + "\n";
}

std::string title_lines(std::string_view title) {
    std::vector<LinePiece> pieces;
    // Parts `text` at each `joint` into pieces, the last joined to what follows by `after`.
    const auto part = [&pieces](std::string_view text, std::string_view joint,
                                std::string_view after) {
        while (true) {
            const std::size_t end = text.find(joint);
            if (end == std::string_view::npos) {
                // The last part takes `after`, so the joint between clauses survives the cut at
                // commas.
                pieces.push_back({std::string(text), after});
                return;
            }
            pieces.push_back({std::string(text.substr(0, end)), joint});
            text.remove_prefix(end + joint.size());
        }
    };
    while (true) {
        const std::size_t end = title.find("; ");
        const std::string_view clause = title.substr(0, end);
        const std::string_view after = end == std::string_view::npos ? "" : "; ";
        // The line a clause ends would end in the mark ";" of its joint.
        if (display_width(clause) + (after.empty() ? 0 : 1) > kTextWidth) {
            // Only a clause too long for a line is cut at its commas; shorter ones stay whole and
            // move to the next line together.
            part(clause, ", ", after);
        } else {
            pieces.push_back({std::string(clause), after});
        }
        if (end == std::string_view::npos) {
            return piece_lines(pieces, "");
        }
        title.remove_prefix(end + 2);
    }
}

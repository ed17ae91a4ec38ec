/*
 * Turns text into int32_t values and back, refusing text that is not wholly a number in range.
 * ReadControlPoints and ApplicationNumberFromName cut out their pieces and leave the judging to
 * ParseInt32. ControlPointsText writes the six values in the order ReadControlPoints takes them,
 * so what one writes the other reads back.
 */
#include "pref_numbers.h"

#include <charconv>
#include <system_error>
#include <limits>

std::optional<int32_t> ParseInt32(std::string_view text)
{
    // Most numbers are plain digits, perhaps negative: read at once.
    if (!text.empty() && (text[0] == '-' || (text[0] >= '0' && text[0] <= '9'))) {
        int32_t value = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (error == std::errc() && end == text.data() + text.size())
            return value;
    }
    // Leading blanks and a plus sign are taken here, and what failed above is judged again:
    // 2147483648 is refused at the end.
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    if (i == text.size())
        return std::nullopt;
    int64_t value = 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
        // One more than the maximum may pass, because 2147483648 with a minus is the smallest
        // int32_t. Stopping here also keeps a long row of digits from overflowing value.
        if (value > int64_t(std::numeric_limits<int32_t>::max()) + 1)
            return std::nullopt;
    }
    if (negative)
        value = -value;
    if (value > std::numeric_limits<int32_t>::max() || value < std::numeric_limits<int32_t>::min())
        return std::nullopt;
    return int32_t(value);
}

bool ReadControlPoints(std::string_view text, Pen& pen)
{
    // The first five numbers end at a blank; the sixth is all that is left.
    int32_t* const fields[] = {&pen.P1Y, &pen.P1X, &pen.P2Y, &pen.P2X, &pen.P3Y};
    for (int32_t* field : fields) {
        const size_t blank = text.find(' ');
        // With no blank left the piece is empty and refused, so remove_prefix never sees npos. Two
        // blanks in a row also give an empty piece.
        const auto value = ParseInt32(blank == std::string_view::npos ? std::string_view() : text.substr(0, blank));
        // Fields read before the bad number already hold their new values.
        if (!value)
            return false;
        *field = *value;
        text.remove_prefix(blank + 1);
    }
    const auto last = ParseInt32(text);
    if (!last)
        return false;
    pen.P3X = *last;
    return true;
}

const char* ControlPointsText(const Pen& pen, ControlPointsBuffer& buffer)
{
    // Six values of at most eleven characters, five blanks and the NUL fit in 72.
    char* at = buffer.Text;
    char* const end = buffer.Text + sizeof buffer.Text;
    for (int32_t v : {pen.P1Y, pen.P1X, pen.P2Y, pen.P2X, pen.P3Y, pen.P3X}) {
        if (at != buffer.Text)
            *at++ = ' ';
        at = std::to_chars(at, end, v).ptr;
    }
    *at = '\0';
    return buffer.Text;
}

std::string ControlPointsText(const Pen& pen)
{
    // The text is copied into the returned string before this buffer goes.
    ControlPointsBuffer buffer;
    return ControlPointsText(pen, buffer);
}

std::optional<int32_t> ApplicationNumberFromName(std::string_view name)
{
    // Characters, not bytes: skip five UTF-8 lead bytes with their continuations.
    size_t i = 0;
    for (int skipped = 0; skipped < 5; ++skipped) {
        if (i >= name.size())
            return std::nullopt;
        ++i;
        while (i < name.size() && (static_cast<unsigned char>(name[i]) & 0xC0) == 0x80)
            ++i;
    }
    // "Abcde12" gives 12; a name of exactly five characters leaves an empty rest, hence nothing.
    return ParseInt32(name.substr(i));
}

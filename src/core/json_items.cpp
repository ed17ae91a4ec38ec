/*
 * Walks JSON text by index, without building values, to find where its pieces begin and end. The
 * Skip functions take a position and return the one just past what they skipped; SkipString and
 * SkipValue give -1 when that has no end or is not there. JsonMemberSpan finds one member's value
 * with them, and its span can go with the same text to ForEachJsonItem.
 */
#include "json_items.h"

namespace {
bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

qsizetype SkipBlanks(QByteArrayView text, qsizetype i)
{
    while (i < text.size() && IsBlank(text[i]))
        ++i;
    return i;
}

// Past the string that starts at i (a '"'), or -1.
qsizetype SkipString(QByteArrayView text, qsizetype i)
{
    for (++i; i < text.size(); ++i) {
        // The character after a backslash is stepped over unseen, so an escaped quote does not end
        // the string.
        if (text[i] == '\\')
            ++i;
        else if (text[i] == '"')
            return i + 1;
    }
    return -1;
}

// Past the value that starts at i, or -1. Brackets are counted, not matched by kind: Qt's
// parser sees each piece again and refuses what is malformed inside it.
qsizetype SkipValue(QByteArrayView text, qsizetype i)
{
    if (i >= text.size())
        return -1;
    if (text[i] == '"')
        return SkipString(text, i);
    if (text[i] == '{' || text[i] == '[') {
        int depth = 0;
        while (i < text.size()) {
            const char c = text[i];
            // Strings are skipped whole, so that a bracket inside one is not counted: {"a":"}"}
            // ends at its last character.
            if (c == '"') {
                i = SkipString(text, i);
                if (i < 0)
                    return -1;
                continue;
            }
            if (c == '{' || c == '[')
                ++depth;
            else if ((c == '}' || c == ']') && --depth == 0)
                return i + 1;
            ++i;
        }
        return -1;
    }
    const qsizetype begin = i;
    while (i < text.size() && !IsBlank(text[i]) && text[i] != ',' && text[i] != '}' && text[i] != ']')
        ++i;
    // An empty run means no value stands here, which is how the trailing comma of [1,] is refused.
    return i > begin ? i : -1;
}
} // namespace

std::optional<TJsonSpan> JsonMemberSpan(QByteArrayView text, QByteArrayView key)
{
    qsizetype i = SkipBlanks(text, 0);
    if (i >= text.size() || text[i] != '{')
        return std::nullopt;
    std::optional<TJsonSpan> found;
    i = SkipBlanks(text, i + 1);
    if (i < text.size() && text[i] == '}')
        return std::nullopt;
    for (;;) {
        if (i >= text.size() || text[i] != '"')
            return std::nullopt;
        const qsizetype name = i + 1;
        i = SkipString(text, i);
        if (i < 0)
            return std::nullopt;
        // In {"ab":1} name is 2 and i is now 5, so 5 - 1 - 2 = 2 characters are taken, without the
        // quotes.
        const QByteArrayView spelled = text.sliced(name, i - 1 - name);
        i = SkipBlanks(text, i);
        if (i >= text.size() || text[i] != ':')
            return std::nullopt;
        const qsizetype value = SkipBlanks(text, i + 1);
        i = SkipValue(text, value);
        if (i < 0)
            return std::nullopt;
        // The scan goes on after a match, since a second such member or a broken end still makes
        // the answer nothing.
        if (spelled == key) {
            if (found)
                return std::nullopt; // which one counts is the parser's business
            found = TJsonSpan{value, i};
        }
        i = SkipBlanks(text, i);
        if (i < text.size() && text[i] == ',') {
            i = SkipBlanks(text, i + 1);
            continue;
        }
        if (i < text.size() && text[i] == '}')
            break;
        return std::nullopt;
    }
    return SkipBlanks(text, i + 1) == text.size() ? found : std::nullopt;
}

bool ForEachJsonItem(QByteArrayView text, TJsonSpan array, const std::function<bool(TJsonSpan)>& item)
{
    // Cut at the end alone, so positions in list are also positions in text. array.End must not
    // lie past the text.
    const QByteArrayView list = text.first(array.End);
    qsizetype i = SkipBlanks(list, array.Begin);
    if (i >= list.size() || list[i] != '[')
        return false;
    i = SkipBlanks(list, i + 1);
    if (i < list.size() && list[i] == ']')
        return SkipBlanks(list, i + 1) == list.size();
    for (;;) {
        const qsizetype begin = i;
        i = SkipValue(list, i);
        // Items are handed out as they are found: when the list breaks further on, item has
        // already seen those before the break.
        if (i < 0 || !item({begin, i}))
            return false;
        i = SkipBlanks(list, i);
        if (i < list.size() && list[i] == ',') {
            i = SkipBlanks(list, i + 1);
            continue;
        }
        return i < list.size() && list[i] == ']' && SkipBlanks(list, i + 1) == list.size();
    }
}

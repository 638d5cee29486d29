#pragma once

#include <string>
#include <string_view>

namespace cardo {

// The alphabetical order of texts as a Spanish (Mexico) user expects it: accented letters beside
// their letter, "ñ" after "n", lower case before upper case of the same letters unless case is
// ignored. Texts are UTF-8, as the column store keeps them.
//
// Sorting many texts uses sort keys: bytes that compare as the texts do (byte by byte, shorter
// first when one is the start of the other), made once per text, so that a sort compares bytes
// instead of asking the collator for every pair. A key never holds a zero byte.
//
// Each thread has collators of its own (a process may sort in a worker thread).
class SpanishCollation final
{
public:
    enum class Case : bool { Sensitive, Insensitive };

    // Negative, zero or positive as a sorts before, with or after b.
    static int compare(std::string_view a, std::string_view b, Case c);
    // Appends the sort key of text to out.
    static void appendSortKey(std::string_view text, Case c, std::string &out);
};

} // namespace cardo

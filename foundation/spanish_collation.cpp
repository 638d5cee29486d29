#include "foundation/spanish_collation.h"

#include "foundation/error.h"

#include <unicode/ucol.h>
#include <unicode/ustring.h>

#include <QString>

#include <vector>

namespace cardo {

namespace {

// The collators of one thread, opened when first needed. ICU's Spanish data is part of its own
// data library, so the order does not depend on the locales installed on the machine.
class SpanishCollators final
{
public:
    SpanishCollators() = default;
    SpanishCollators(const SpanishCollators &) = delete;
    SpanishCollators &operator=(const SpanishCollators &) = delete;
    ~SpanishCollators()
    {
        for (UCollator *c : m_collators) {
            if (c != nullptr) {
                ucol_close(c);
            }
        }
    }

    UCollator *get(SpanishCollation::Case c)
    {
        UCollator *&slot = m_collators[c == SpanishCollation::Case::Insensitive ? 1 : 0];
        if (slot == nullptr) {
            UErrorCode status = U_ZERO_ERROR;
            UCollator *opened = ucol_open("es_MX", &status);
            if (U_FAILURE(status) || opened == nullptr) {
                throw Error(QStringLiteral("No se pudo preparar el orden alfabético en español (%1)")
                                .arg(QString::fromLatin1(u_errorName(status))));
            }
            // Secondary strength tells accents apart but not case.
            ucol_setStrength(opened,
                             c == SpanishCollation::Case::Insensitive ? UCOL_SECONDARY : UCOL_TERTIARY);
            slot = opened;
        }
        return slot;
    }

    // The text as UTF-16, in a buffer reused from call to call (a malformed sequence, which the
    // store never holds, becomes U+FFFD).
    const UChar *utf16(std::string_view text, int32_t &length)
    {
        if (m_utf16.size() < text.size() + 1) {
            m_utf16.resize(text.size() + 1);
        }
        UErrorCode status = U_ZERO_ERROR;
        u_strFromUTF8WithSub(m_utf16.data(), int32_t(m_utf16.size()), &length, text.data(),
                             int32_t(text.size()), 0xFFFD, nullptr, &status);
        if (U_FAILURE(status)) {
            length = 0;
        }
        return m_utf16.data();
    }

    std::vector<std::uint8_t> keyBuffer = std::vector<std::uint8_t>(256);

private:
    UCollator *m_collators[2] = {nullptr, nullptr};
    std::vector<UChar> m_utf16;
};

SpanishCollators &spanishCollators()
{
    thread_local SpanishCollators collators;
    return collators;
}

} // namespace

int SpanishCollation::compare(std::string_view a, std::string_view b, Case c)
{
    UErrorCode status = U_ZERO_ERROR;
    const UCollationResult r = ucol_strcollUTF8(spanishCollators().get(c), a.data(), int32_t(a.size()),
                                                b.data(), int32_t(b.size()), &status);
    return r == UCOL_LESS ? -1 : (r == UCOL_GREATER ? 1 : 0);
}

void SpanishCollation::appendSortKey(std::string_view text, Case c, std::string &out)
{
    SpanishCollators &collators = spanishCollators();
    UCollator *collator = collators.get(c);
    int32_t length = 0;
    const UChar *source = collators.utf16(text, length);
    std::vector<std::uint8_t> &key = collators.keyBuffer;
    int32_t size = ucol_getSortKey(collator, source, length, key.data(), int32_t(key.size()));
    if (size > int32_t(key.size())) {
        key.resize(std::size_t(size));
        size = ucol_getSortKey(collator, source, length, key.data(), int32_t(key.size()));
    }
    // The size counts the terminating zero, which the key does not need.
    if (size > 1) {
        out.append(reinterpret_cast<const char *>(key.data()), std::size_t(size - 1));
    }
}

} // namespace cardo

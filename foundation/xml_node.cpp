/*
 * Builds and reads a tree of XML elements that can be written out again as it stands. Names are
 * checked with an error and values are repaired without one: every path that stores text or an
 * attribute value replaces the characters XML cannot hold, while a bad name throws before the node
 * or attribute is added. Two routes lead in. The public methods check names themselves, and the
 * private "checked" ones skip that for a caller that has already done it, but still enforce the
 * depth limit and repair values.
 */
#include "foundation/xml_node.h"

#include "foundation/error.h"

#include <QChar>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace cardo {

namespace {

// The gaps between the ranges matter: 0xD7 and 0xF7, the multiplication and division signs, fall
// between letters and are refused.
bool xmlNodeIsNameStart(char32_t c)
{
    return c == U':' || (c >= U'A' && c <= U'Z') || c == U'_' || (c >= U'a' && c <= U'z') ||
           (c >= 0xC0 && c <= 0xD6) || (c >= 0xD8 && c <= 0xF6) || (c >= 0xF8 && c <= 0x2FF) ||
           (c >= 0x370 && c <= 0x37D) || (c >= 0x37F && c <= 0x1FFF) || (c >= 0x200C && c <= 0x200D) ||
           (c >= 0x2070 && c <= 0x218F) || (c >= 0x2C00 && c <= 0x2FEF) || (c >= 0x3001 && c <= 0xD7FF) ||
           (c >= 0xF900 && c <= 0xFDCF) || (c >= 0xFDF0 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0xEFFFF);
}

bool xmlNodeIsNameChar(char32_t c)
{
    return xmlNodeIsNameStart(c) || c == U'-' || c == U'.' || (c >= U'0' && c <= U'9') || c == 0xB7 ||
           (c >= 0x300 && c <= 0x36F) || (c >= 0x203F && c <= 0x2040);
}

// The code point at i and the number of UTF-16 units it takes; a lone surrogate is returned as it
// is (it is no XML character).
char32_t xmlNodeCodePoint(QStringView text, qsizetype i, qsizetype &units)
{
    const QChar c = text.at(i);
    // A high surrogate at the very end of the text, or one without its partner, falls through as a
    // single unit, so a loop that adds units to its index moves on at each step.
    if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
        units = 2;
        return QChar::surrogateToUcs4(c, text.at(i + 1));
    }
    units = 1;
    return c.unicode();
}

bool xmlNodeIsXmlChar(char32_t c)
{
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
           (c >= 0x10000 && c <= 0x10FFFF);
}

// The length of the run of XML characters at the start of the text.
qsizetype xmlNodeValidPrefix(QStringView text)
{
    qsizetype i = 0;
#ifdef __SSE2__
    // Most texts hold no control character and no surrogate: eight units at a time are passed
    // over while each is at least U+0020 and below the surrogates (u - 0x20 below 0xD7E0, compared
    // unsigned through the sign flip).
    const char16_t *const data = text.utf16();
    const __m128i base = _mm_set1_epi16(0x20);
    const __m128i flip = _mm_set1_epi16(short(0x8000));
    // The limit is 0xD7DF with its sign bit flipped, 0x57DF. "A" (0x41) becomes 0x21, then 0x8021,
    // which is negative as a signed number and passes; a line feed (0x0A) wraps to 0xFFEA, becomes
    // 0x7FEA and stops the loop.
    const __m128i limit = _mm_set1_epi16(short((0xD800 - 0x20 - 1) ^ 0x8000));
    for (; i + 8 <= text.size(); i += 8) {
        const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i *>(data + i));
        const __m128i shifted = _mm_xor_si128(_mm_sub_epi16(units, base), flip);
        // One unit out of range stops the fast loop, even a valid one such as a tab. The loop
        // below takes over at the start of this block; no surrogate pair can be split there,
        // because the blocks passed over hold no surrogates.
        if (_mm_movemask_epi8(_mm_cmpgt_epi16(shifted, limit)) != 0) {
            break;
        }
    }
#endif
    qsizetype units = 0;
    for (; i < text.size(); i += units) {
        if (!xmlNodeIsXmlChar(xmlNodeCodePoint(text, i, units))) {
            break;
        }
    }
    return i;
}

void xmlNodeCheckName(const QString &name)
{
    if (!XmlNode::isValidName(name)) {
        throw ValidationError(QStringLiteral("\"%1\" no es un nombre XML válido.").arg(name));
    }
}

} // namespace

XmlNode::XmlNode(const QString &name)
    : XmlNode(name, nullptr)
{}

// The depth is fixed here from the parent and never recomputed, which works because a node is not
// moved to another parent.
XmlNode::XmlNode(const QString &name, XmlNode *parent)
    : m_name(name)
    , m_parent(parent)
    , m_depth(parent != nullptr ? parent->m_depth + 1 : 1)
{
    xmlNodeCheckName(name);
}

XmlNode::XmlNode(const QString &name, XmlNode *parent, CheckedName)
    : m_name(name)
    , m_parent(parent)
    , m_depth(parent != nullptr ? parent->m_depth + 1 : 1)
{}

// Children are destroyed recursively through their owning pointers; the depth limit also bounds
// this recursion.
XmlNode::~XmlNode() = default;

QString XmlNode::localName() const
{
    // Only the first colon separates the prefix: "a:b:c" gives "b:c".
    const qsizetype colon = m_name.indexOf(QLatin1Char(':'));
    return colon < 0 ? m_name : m_name.mid(colon + 1);
}

void XmlNode::setText(const QString &text)
{
    m_text = validText(text);
}

void XmlNode::appendText(QStringView text)
{
    m_text += validText(text);
}

std::optional<QString> XmlNode::attribute(const QString &name) const
{
    for (const Attribute &a : m_attributes) {
        if (a.first == name) {
            return a.second;
        }
    }
    return std::nullopt;
}

void XmlNode::setAttribute(const QString &name, const QString &value)
{
    // A value that holds only XML characters is kept as it is, shared, without a copy.
    const QString kept = xmlNodeValidPrefix(value) == value.size() ? value : validText(value);
    // An existing name was checked when it was added, so only a new one needs the check below.
    // Replacing a value keeps the attribute's place in the order.
    for (Attribute &a : m_attributes) {
        if (a.first == name) {
            a.second = kept;
            return;
        }
    }
    xmlNodeCheckName(name);
    m_attributes.append({name, kept});
}

void XmlNode::appendNewAttribute(const QString &name, const QString &value)
{
    xmlNodeCheckName(name);
    m_attributes.append({name, validText(value)});
}

XmlNode *XmlNode::appendChild(const QString &name)
{
    // Too deep is told before a bad name.
    if (m_depth < kMaxDepth) {
        xmlNodeCheckName(name);
    }
    return appendCheckedChild(name);
}

XmlNode *XmlNode::appendCheckedChild(const QString &name)
{
    // A node at level 255 may still take a child, at level 256; a node at level 256 may not.
    if (m_depth >= kMaxDepth) {
        throw ValidationError(
            QStringLiteral("El documento XML tiene más de %1 niveles de elementos.").arg(kMaxDepth));
    }
    // The constructor is private, so std::make_unique could not call it. The pointer returned
    // survives growth of the vector, which moves the owning pointers and not the nodes.
    m_children.push_back(std::unique_ptr<XmlNode>(new XmlNode(name, this, CheckedName{})));
    return m_children.back().get();
}

void XmlNode::appendCheckedAttribute(const QString &name, const QString &value)
{
    m_attributes.append({name, xmlNodeValidPrefix(value) == value.size() ? value : validText(value)});
}

XmlNode *XmlNode::child(int index) const
{
    if (index < 0 || index >= childCount()) {
        return nullptr;
    }
    return m_children[size_t(index)].get();
}

XmlNode *XmlNode::firstChild(const QString &name) const
{
    const bool plain = !name.contains(QLatin1Char(':'));
    for (const auto &node : m_children) {
        // Both kinds of match count equally, so the first child in order wins: "X" finds an "a:X"
        // that stands before a plain "X".
        if (node->m_name == name || (plain && node->localName() == name)) {
            return node.get();
        }
    }
    return nullptr;
}

bool XmlNode::isValidName(QStringView name)
{
    if (name.isEmpty()) {
        return false;
    }
    qsizetype units = 0;
    for (qsizetype i = 0; i < name.size(); i += units) {
        const char32_t c = xmlNodeCodePoint(name, i, units);
        if (!(i == 0 ? xmlNodeIsNameStart(c) : xmlNodeIsNameChar(c))) {
            return false;
        }
    }
    return true;
}

QString XmlNode::validText(QStringView text)
{
    const qsizetype valid = xmlNodeValidPrefix(text);
    if (valid == text.size()) {
        return text.toString();
    }
    QString result;
    result.reserve(text.size());
    result.append(text.left(valid));
    qsizetype units = 0;
    // A character refused here always takes one unit, so the result is as long as the input: "a",
    // U+0001, "b" gives "a?b".
    for (qsizetype i = valid; i < text.size(); i += units) {
        const char32_t c = xmlNodeCodePoint(text, i, units);
        if (xmlNodeIsXmlChar(c)) {
            result.append(text.mid(i, units));
        } else {
            result.append(QLatin1Char('?'));
        }
    }
    return result;
}

} // namespace cardo

#ifndef KIVUI_XMLBOUNDS_P_H
#define KIVUI_XMLBOUNDS_P_H

#include <QString>

class QDomNode;

namespace kivui {

// What an XML text may ask of the DOM that builds its tree. The DOM builds
// and frees its tree recursively, so a document nested some ten thousand deep
// overflows the stack; and it expands every entity reference in full, so a
// file of a megabyte can ask for gigabytes.
struct XmlBounds
{
    // Deepest element nesting.
    int depth = 0;
    // Longest replacement text of one entity, its own references expanded.
    int entityLength = 0;
    // Characters that the entity references of one document may add in all.
    int expansion = 0;
};

// Why `text` asks for more than `bounds`; empty when it does not. The text is
// measured as the DOM reads it: every element opened, wherever it comes from
// (the text itself, or an entity whose value hides its markup behind
// character references), and every entity reference expanded, wherever it
// stands (text, attribute values, attribute-list defaults, the values of the
// entities it names). A scan goes on
// where a strict parser would stop, since the DOM reads on past much that is
// not well-formed. Entities that carry markup and parameter entities are
// refused whole: they serve only to build elements or declarations out of
// sight of the text; so are entities whose text refers to a character XML
// cannot carry or one beyond the BMP (written "&#38;#xD800;", which the DOM
// reads as a reference when the entity is referenced, keeping 16 bits), or
// holds an ampersand that begins no whole reference (the text after the
// entity's reference would finish it).
QString xmlBoundsFault(const QString& text, const XmlBounds& bounds);

// Whether XML can carry `codePoint`, raw or referenced: tab, line feed,
// carriage return and every other character from U+0020 to U+10FFFF but the
// surrogates, U+FFFE and U+FFFF.
bool isXmlCharacter(uint codePoint);

// The depth of the deepest element below `node` (its children are at depth
// 1), walked without recursion.
int xmlTreeDepth(const QDomNode& node);

} // namespace kivui

#endif // KIVUI_XMLBOUNDS_P_H

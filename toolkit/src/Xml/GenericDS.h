#ifndef KIVUI_GENERICDS_H
#define KIVUI_GENERICDS_H

#include "Core/LumoraGlobal.h"

#include <QDomDocument>
#include <QDomElement>
#include <QDomText>
#include <QString>
#include <QVector>

#include <memory>

namespace kivui {

// A handle on one element of a DOM document: load, walk, edit and save a
// small XML file. Handles share their nodes: a copy, or a child handle taken
// from a handle, sees every change made through any other handle on the same
// document. A handle that stands on nothing (a "null handle") answers every
// question with an empty value and refuses every change.
class LUMORA_EXPORT GenericDS
{
public:
    // Documents nested deeper are refused unread: building their tree would
    // overflow the stack.
    static constexpr int MaxDepth = 256;
    // Our files use no entities. A document may declare internal entities
    // that expand to plain text of at most MaxEntityLength characters each,
    // and its references may add at most MaxEntityExpansion characters in
    // all; one declaring entities that carry markup, parameter entities, or
    // more expansion is refused unread: the DOM expands every reference in
    // full.
    static constexpr int MaxEntityLength = 4096;
    static constexpr int MaxEntityExpansion = 1 << 20;
    // Our XML files (settings, reference tables, layouts) take a few
    // kilobytes, and the DOM needs some hundred times a file's size: files
    // of more bytes, and texts of more characters, are refused unread, and
    // SaveXML writes no file of more bytes.
    static constexpr int MaxDocumentSize = 1 << 20;

    GenericDS();
    // Copies stand on the same element of the same document. A handle moved
    // from is copied: it stays on its element.
    GenericDS(const GenericDS& other);
    GenericDS& operator=(const GenericDS& other);
    virtual ~GenericDS();

    // Replaces the document's content with the file's; the handle then stands
    // on the root. A UTF-8 byte-order mark before the declaration is skipped.
    // False (handle and document unchanged, the reason logged) when the file
    // cannot be read: it is missing, no regular file, larger than
    // MaxDocumentSize, nested deeper than MaxDepth or past the entity bounds
    // above. Text that is not well-formed XML still loads (with a warning),
    // leaving what could be parsed.
    //
    // Files and texts are read the one same way, without namespace
    // processing (prefixed names are names as written, "xmlns" attributes
    // attributes): a file in UTF-16 or UTF-32 is known by its byte-order mark
    // or by its first character "<", any other by its declaration (UTF-8
    // without one); a line end "\r\n" or "\r" reads as "\n", a character
    // reference beyond the BMP as its character, and a character XML cannot
    // carry (a control other than tab and line breaks, U+FFFE, U+FFFF, a
    // lone surrogate or a reference beyond Unicode), raw or referenced, as
    // U+FFFD. An entity whose text refers to such a character is refused
    // with the other entity bounds.
    bool loadXML(const QString& path);
    // As above; `wellFormed` (when given) tells whether the whole file parsed.
    bool loadXML(const QString& path, bool* wellFormed);
    // Parses `xml` as a file's text is parsed; false (handle, document and
    // every handle on it unchanged, the reason logged) when the text is not
    // well-formed, longer than MaxDocumentSize characters (counted as given,
    // as a file's are), nested deeper than MaxDepth or past the entity bounds.
    bool loadXmlString(const QString& xml);
    // Writes the whole document, in the encoding its XML declaration names
    // (UTF-8 without one); characters that encoding cannot hold are written as
    // character references (for GB2312, every character GB2312 itself does not
    // write as GBK does). A document whose names, comments or CDATA sections
    // hold characters the encoding lacks, or declaring an encoding whose bytes
    // the reader would not read back as the same text (EBCDIC, shift
    // encodings such as ISO-2022-KR or HZ), is written in UTF-8 and declared
    // so, with a warning. The file is replaced whole or not at all; a writable
    // file in a read-only folder is written in place, its old content kept
    // when that fails.
    //
    // A file its reader would refuse is never written: false, the file
    // keeping what it held, when what would be written takes more than
    // MaxDocumentSize bytes or nests deeper than MaxDepth, or when a CDATA
    // section, comment or processing instruction put in through the DOM holds
    // the sequence that ends it (the rest would read as markup), as well as when
    // the file could not be written whole or the target is no regular file.
    // The reason is logged, and given in `error` when asked for.
    bool SaveXML(const QString& path);
    bool SaveXML(const QString& path, QString* error);
    // Adds the GB2312 XML declaration and a root element `name` to the
    // document; meant for an empty document. False (nothing added) for a
    // name the reader would not read back (see CreateChild).
    bool CreateASRoot(const QString& name);

    // Both walk the DOM's sibling links from the nearest of the first child,
    // the last child and the two places the document keeps for this element:
    // where handles last looked among its children, and where they looked
    // before that far from there. The document keeps the places, and the
    // number of children once known, of every element of its tree whose
    // children a look walked more than a step, by any handle, until the
    // element leaves the tree; of elements out of the tree (taken out, or of
    // content a load replaced) only those of the four walked last. So a loop
    // by index costs one step a child, through handles a getter returns by
    // value as well, however many lists of the tree it walks side by side and
    // however deep it reaches, also when it writes below the children, reads
    // all of each child's children, appends children or removes them (by
    // position, handle or name), and from either end. Beyond those places a
    // step may walk from an end: a third cursor in one list, a fifth list
    // walked side by side out of the tree, or a removal by handle of a child
    // no place stands on, which lets the element's places go.
    int GetChildrenCount() const;
    GenericDS GetChild(int index) const;
    // Handles on every element child, in order, in one pass.
    QVector<GenericDS> GetChildren() const;
    // The first element named `name` anywhere below this one, in document order.
    GenericDS GetChildByName(const QString& name) const;
    bool hasChild(const QString& name);
    QString GetName() const;

    // A null handle (nothing created, a warning logged) for a name the reader
    // would not read back: empty, not beginning with a letter, "_" or ":",
    // holding other characters than letters, digits, marks, "_", ":", "."
    // and "-", or any beyond the BMP. Such a name would make the saved file
    // lose everything after it.
    GenericDS CreateChild(const QString& name);
    // Removes the first element named `name` below this one, but only when it
    // is a direct child. Always true.
    bool RemoveChild(const QString& name);
    bool RemoveChild(int index);
    // Removes `child` when it stands on a direct child of this element.
    bool RemoveChild(const GenericDS& child);

    // Values hold only characters a file can carry: those XML cannot carry
    // (see loadXML) become U+FFFD, as a file holding them reads. A value of
    // nothing but white space, which the reader drops from text, is kept in
    // a CDATA section, its line ends made line feeds (as a file reads them);
    // a value a CDATA section cannot hold ("]]>", a carriage return) replaces
    // such a section by text. A text that would follow the value's text
    // directly is kept apart from it by an empty comment: a file would read
    // the two as one.
    bool SetValue(const QString& value);
    bool GetValue(QString& value) const;
    QString GetValue() const;
    // False for a name the reader would not read back (see CreateChild).
    bool SetAttribute(const QString& name, const QString& value);
    QString GetAttribute(const QString& name, const QString& defaultValue) const;

protected:
    // For handle types that build on this one, to read what the handle has
    // no question for: a copy of the element, with its attributes and, when
    // `deep`, everything below it, in no document. Writing the copy changes
    // nothing of the tree.
    QDomElement copyOfElement(bool deep = true) const;
    // Removes the child node at `position`, counting nodes of every kind;
    // false when there is none.
    bool removeChildNode(int position);

private:
    struct Shared;

    GenericDS(const QDomElement& element, const QDomDocument& document, const std::shared_ptr<Shared>& shared);
    // Replaces the document's content with the parse of `text`, the one way
    // for files and texts, once they are made ready for the DOM and measured
    // (each is so made once, its length measured as it came); false (the
    // reason logged as that of `source`) when the tree is nested too deep.
    // `parsed` tells whether it was well-formed.
    bool read(const QString& text, const QString& source, bool* parsed);
    // Whether the parsed tree keeps to MaxDepth; when not, the document is
    // left empty and the handle on nothing.
    bool withinDepth(const QString& source);
    // A handle on `element` (null or not) that shares this handle's document.
    GenericDS sharing(const QDomElement& element) const;
    // The element's first text child (a CDATA section is one); null when it
    // has none.
    QDomText textChild() const;
    // Takes `child`, a child node of this element, out of the document;
    // `index` is its position among the element children, -1 when not known.
    void takeOutChild(const QDomNode& child, int index = -1);

    // The element child at `index`; null when there is none.
    QDomElement childAt(int index) const;
    // `removed`, a child node of this element at element position `index`
    // (-1 when not known), is about to be taken out; null `removed`: an
    // element was appended. The places of this element move with it; those
    // of elements taken out with `removed` go.
    void childrenChanging(const QDomNode& removed, int index);
    // The document's content was replaced.
    void forgetPlaces();

    QDomElement m_element;
    QDomDocument m_document;
    std::shared_ptr<Shared> m_shared;
};

} // namespace kivui

#endif // KIVUI_GENERICDS_H

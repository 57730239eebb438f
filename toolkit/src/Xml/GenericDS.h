#ifndef KIVUI_GENERICDS_H
#define KIVUI_GENERICDS_H

#include "Core/LumoraGlobal.h"

#include <QDomDocument>
#include <QDomElement>
#include <QDomNodeList>
#include <QString>
#include <QVector>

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
    // of more bytes, and texts of more characters, are refused unread.
    static constexpr int MaxDocumentSize = 1 << 20;

    GenericDS();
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
    // attributes): a line end "\r\n" or "\r" reads as "\n", a character
    // reference beyond the BMP as its character, and a lone surrogate, raw or
    // referenced, as U+FFFD.
    bool loadXML(const QString& path);
    // As above; `wellFormed` (when given) tells whether the whole file parsed.
    bool loadXML(const QString& path, bool* wellFormed);
    // Parses `xml` as a file's text is parsed; false (handle unchanged, the
    // reason logged) when the text is not well-formed, longer than
    // MaxDocumentSize characters, nested deeper than MaxDepth or past the
    // entity bounds.
    bool loadXmlString(const QString& xml);
    // Writes the whole document, in the encoding its XML declaration names
    // (UTF-8 without one); characters that encoding cannot hold are written as
    // character references (for GB2312, every character GB2312 itself does not
    // write as GBK does). The file is replaced whole or not at all; a writable
    // file in a read-only folder is written in place, its old content kept
    // when that fails. False when the file could not be written whole, or the
    // target is no regular file.
    bool SaveXML(const QString& path);
    // Adds the GB2312 XML declaration and a root element `name` to the
    // document; meant for an empty document.
    bool CreateASRoot(const QString& name);

    // Both answer from the handle's list of the element children, made again
    // whenever the children changed since: a walk by index costs one step a
    // child, also when it writes into the children (their values, attributes
    // and own children).
    int GetChildrenCount() const;
    GenericDS GetChild(int index) const;
    // Handles on every element child, in order, in one pass.
    QVector<GenericDS> GetChildren() const;
    // The first element named `name` anywhere below this one, in document order.
    GenericDS GetChildByName(const QString& name) const;
    bool hasChild(const QString& name);
    QString GetName() const;

    GenericDS CreateChild(const QString& name);
    // Removes the first element named `name` below this one, but only when it
    // is a direct child. Always true.
    bool RemoveChild(const QString& name);
    bool RemoveChild(int index);

    bool SetValue(const QString& value);
    bool GetValue(QString& value) const;
    QString GetValue() const;
    bool SetAttribute(const QString& name, const QString& value);
    QString GetAttribute(const QString& name, const QString& defaultValue) const;

protected:
    // For handle types that build on this one.
    QDomElement element() const { return m_element; }
    QDomDocument document() const { return m_document; }
    // A handle type that adds, removes or moves children of `parent` through
    // the DOM itself says so here, for the handles that keep a list of them.
    static void childrenChanged(const QDomNode& parent);

private:
    GenericDS(const QDomElement& element, const QDomDocument& document);
    // Replaces the document's content with the parse of `text`, the one way
    // for files and texts; false (the reason logged as that of `source`) when
    // the text is refused unparsed. `parsed` tells whether it was well-formed.
    bool read(QString text, const QString& source, bool* parsed);
    // Whether the parsed tree keeps to MaxDepth; when not, the document is
    // left empty and the handle on nothing.
    bool withinDepth(const QString& source);
    const QVector<QDomElement>& childElements() const;

    QDomElement m_element;
    QDomDocument m_document;

    // The element children of `owner` as of the last question. The DOM tells
    // of no change but by rebuilding its node lists after any change to the
    // document, so the list stays good while no handle changed the children
    // of `owner` since the change numbered `seen`, and its first and last
    // nodes are still the same.
    struct ChildList
    {
        bool built = false;
        QDomElement owner;
        quint64 seen = 0;
        QDomNode first;
        QDomNode last;
        QVector<QDomElement> elements;
    };
    mutable ChildList m_children;
};

} // namespace kivui

#endif // KIVUI_GENERICDS_H

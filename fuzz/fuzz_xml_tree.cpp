// The XML data tree: load any file, walk and change its children by position
// as a client would, step by step beside plain QDom doing the same on a copy
// (counts, children by position, removals by position, handle, name and
// node, appends, at any depth, through short-lived handles), write into it
// (a value, an attribute and a child whose texts and names come from the
// input, so every character class reaches the writer), save it, load the
// saved file.
// No tree loaded is nested deeper than the reader's maximum; a save either
// refuses (and writes nothing) or writes a file within the reader's limit
// that comes back equal: the same elements in the same order with the same
// names, texts and attributes. Run with -max_len past the reader's limit
// (scripts/fuzz.sh does) and the seeds near it, so that saves cross it.

#include "FuzzSupport.h"
#include "Xml/GenericDS.h"

#include <QDomElement>
#include <QDomNodeList>
#include <QFileInfo>
#include <QStringList>
#include <QTextStream>

#include <algorithm>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzSupport::init();
    return 0;
}

namespace {

// Exposes the element under a handle, to compare attributes.
class Handle : public kivui::GenericDS
{
public:
    explicit Handle(const kivui::GenericDS& other)
        : kivui::GenericDS(other)
    {
    }
    QDomElement node() const { return copyOfElement(false); }
    QDomElement tree() const { return copyOfElement(true); }
    bool removeNode(int position) { return removeChildNode(position); }
};

// The element's attributes as "name=value", sorted. Few are read by
// position; many from a copy of the element written alone, in one pass:
// QDomNamedNodeMap::item walks its hash from the start each time, which made
// an element of 80,000 attributes time the run out.
QStringList attributesOf(const QDomElement& element)
{
    const QDomNamedNodeMap map = element.attributes();
    QStringList attributes;
    if (map.count() <= 16) {
        for (int i = 0; i < map.count(); ++i)
            attributes << map.item(i).nodeName() + QLatin1Char('=') + map.item(i).nodeValue();
        attributes.sort();
        return attributes;
    }
    QString text;
    QTextStream stream(&text);
    element.cloneNode(false).save(stream, 0);
    stream.flush();
    // The DOM writes each as ` name="value"`, a quote in the value escaped.
    int at = text.indexOf(QLatin1Char(' '));
    while (at >= 0 && at < text.size()) {
        const int equals = text.indexOf(QLatin1String("=\""), at);
        const int close = equals < 0 ? -1 : text.indexOf(QLatin1Char('"'), equals + 2);
        if (close < 0)
            break;
        const QString name = text.mid(at + 1, equals - at - 1);
        attributes << name + QLatin1Char('=') + element.attribute(name);
        at = close + 1;
    }
    FuzzSupport::check(attributes.size() == map.count(), "attributes read twice or not at all");
    attributes.sort();
    return attributes;
}

// The tree in document order, one line per element, walked without recursion.
QStringList outline(const kivui::GenericDS& root)
{
    QStringList lines;
    QVector<QPair<kivui::GenericDS, int>> stack { { root, 0 } };
    while (!stack.isEmpty()) {
        const QPair<kivui::GenericDS, int> top = stack.takeLast();
        FuzzSupport::check(top.second < kivui::GenericDS::MaxDepth, "a tree nested deeper than the reader's maximum");
        const Handle handle(top.first);
        lines << QString(top.second, QLatin1Char(' ')) + handle.GetName() + QLatin1Char('[')
                + attributesOf(handle.node()).join(QLatin1Char(',')) + QStringLiteral("]=") + handle.GetValue();
        const QVector<kivui::GenericDS> children = handle.GetChildren();
        FuzzSupport::check(children.size() == handle.GetChildrenCount(), "children counted differently");
        for (int i = children.size() - 1; i >= 0; --i)
            stack.append({ children.at(i), top.second + 1 });
    }
    return lines;
}

// The element children of `parent`, in order.
QVector<QDomElement> elementsOf(const QDomElement& parent)
{
    QVector<QDomElement> children;
    for (QDomElement child = parent.firstChildElement(); !child.isNull(); child = child.nextSiblingElement())
        children.append(child);
    return children;
}

// What a client can tell of an element through a handle.
QString signature(const kivui::GenericDS& handle)
{
    return handle.GetName() + QLatin1Char('[') + attributesOf(Handle(handle).node()).join(QLatin1Char(','))
        + QStringLiteral("]=") + handle.GetValue() + QLatin1Char('/') + QString::number(handle.GetChildrenCount());
}

QString signature(const QDomElement& element)
{
    QString text;
    for (QDomNode node = element.firstChild(); !node.isNull() && text.isNull(); node = node.nextSibling()) {
        if (node.isText())
            text = node.toText().data();
    }
    return element.tagName() + QLatin1Char('[') + attributesOf(element).join(QLatin1Char(',')) + QStringLiteral("]=")
        + text + QLatin1Char('/') + QString::number(elementsOf(element).size());
}

// Depth first, a parent before its children, as the tree's search by name.
QDomElement firstDescendantNamed(const QDomElement& root, const QString& name)
{
    QVector<QDomElement> stack = elementsOf(root);
    std::reverse(stack.begin(), stack.end());
    while (!stack.isEmpty()) {
        const QDomElement element = stack.takeLast();
        if (element.tagName() == name)
            return element;
        QVector<QDomElement> children = elementsOf(element);
        std::reverse(children.begin(), children.end());
        stack += children;
    }
    return QDomElement();
}

// Takes `node` out of `parent` as the tree does: two texts it leaves side by
// side, which a file would read as one, stay apart with a comment between.
void removePlain(QDomElement& parent, const QDomNode& node)
{
    const QDomNode before = node.previousSibling();
    parent.removeChild(node);
    const auto plainText = [](const QDomNode& n) { return n.isText() && !n.isCDATASection(); };
    if (plainText(before) && plainText(before.nextSibling()))
        parent.insertAfter(parent.ownerDocument().createComment(QString()), before);
}

// Changes and questions by position, from the input's last bytes, on the
// tree and on a plain copy of it; each answer is plain QDom's. Every step
// takes its handle afresh, as a getter returning one by value gives it.
void editAsAClient(kivui::GenericDS& tree, const uint8_t* data, size_t size)
{
    if (tree.GetName().isEmpty())
        return;
    QDomElement plainRoot = Handle(tree).tree();
    kivui::GenericDS current = tree;
    QDomElement plain = plainRoot;
    const size_t steps = std::min<size_t>(size / 2, 24);
    for (size_t step = 0; step < steps; ++step) {
        const uint8_t op = data[size - 1 - 2 * step];
        const uint8_t at = data[size - 2 - 2 * step];
        const QVector<QDomElement> children = elementsOf(plain);
        const int count = children.size();
        const int index = int(at) % (count + 3) - 1;
        const auto handle = [&current] { return kivui::GenericDS(current); };
        FuzzSupport::check(handle().GetChildrenCount() == count, "children counted otherwise than plain QDom");
        const bool there = index >= 0 && index < count;
        switch (op % 8) {
        case 0:
        case 1:
            FuzzSupport::check(there ? signature(handle().GetChild(index)) == signature(children.at(index))
                                     : handle().GetChild(index).GetName().isEmpty(),
                "a child by position differs from plain QDom's");
            break;
        case 2:
            FuzzSupport::check(handle().RemoveChild(index) == there, "a removal by position answered wrongly");
            if (there)
                removePlain(plain, children.at(index));
            break;
        case 3:
            FuzzSupport::check(
                handle().RemoveChild(handle().GetChild(index)) == there, "a removal by handle answered wrongly");
            if (there)
                removePlain(plain, children.at(index));
            break;
        case 4:
            if (there) {
                const QString name = children.at(index).tagName();
                handle().RemoveChild(name);
                const QDomElement match = firstDescendantNamed(plain, name);
                if (match.parentNode() == plain)
                    removePlain(plain, match);
            }
            break;
        case 5:
            handle().CreateChild(QStringLiteral("f%1").arg(step));
            plain.appendChild(plain.ownerDocument().createElement(QStringLiteral("f%1").arg(step)));
            break;
        case 6: {
            const int nodes = plain.childNodes().count();
            const int position = int(at) % (nodes + 1);
            Handle nodeRemover(handle());
            FuzzSupport::check(
                nodeRemover.removeNode(position) == (position < nodes), "a removal of a node answered wrongly");
            if (position < nodes)
                removePlain(plain, plain.childNodes().at(position));
            break;
        }
        default:
            if (there) {
                current = handle().GetChild(index);
                plain = children.at(index);
            } else {
                current = tree;
                plain = plainRoot;
            }
            break;
        }
    }
}

// Text made of the input's first bytes taken as UTF-16 units: controls,
// non-characters, lone surrogates and all.
QString unitsOf(const uint8_t* data, size_t size, size_t from, size_t units)
{
    QString text;
    for (size_t i = from; i + 1 < size && i < from + 2 * units; i += 2)
        text += QChar(ushort(data[i] | data[i + 1] << 8));
    return text;
}

// A client's writes: whatever it hands over, the tree keeps only what its
// file can carry.
void writeAsAClient(kivui::GenericDS& tree, const uint8_t* data, size_t size)
{
    const QString value = unitsOf(data, size, 0, 16);
    tree.SetValue(value);
    tree.SetAttribute(QStringLiteral("fuzz"), value);
    kivui::GenericDS child = tree.CreateChild(unitsOf(data, size, 32, 4));
    child.SetAttribute(unitsOf(data, size, 40, 4), value);
    child.SetValue(value);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QDir& dir = FuzzSupport::scratch();
    const QString input = dir.filePath(QStringLiteral("input.xml"));
    const QString saved = dir.filePath(QStringLiteral("saved.xml"));
    FuzzSupport::writeFile(input, QByteArray(reinterpret_cast<const char*>(data), int(size)));
    QFile::remove(saved);

    kivui::GenericDS tree;
    bool wellFormed = false;
    if (!tree.loadXML(input, &wellFormed))
        return 0;
    editAsAClient(tree, data, size);
    writeAsAClient(tree, data, size);
    const QStringList before = outline(tree);
    QString error;
    const bool written = tree.SaveXML(saved, &error);
    FuzzSupport::check(written == error.isEmpty(), "a save's result and its reason disagree");
    FuzzSupport::check(written == QFile::exists(saved), "a refused save wrote, or a save wrote nothing");
    if (!written)
        return 0;
    FuzzSupport::check(QFileInfo(saved).size() <= kivui::GenericDS::MaxDocumentSize, "saved past the reader's limit");

    kivui::GenericDS back;
    bool backWellFormed = false;
    FuzzSupport::check(back.loadXML(saved, &backWellFormed), "saved file unreadable");
    // What parsed of a broken file is a tree like any other, once it has a root.
    if (!wellFormed && tree.GetName().isEmpty())
        return 0;
    FuzzSupport::check(backWellFormed, "saved file not well-formed");
    FuzzSupport::check(outline(back) == before, "saved tree differs");
    return 0;
}

// The XML data tree: load any file, walk it, save it, load the saved file.
// No tree loaded is nested deeper than the reader's maximum, and a
// well-formed document comes back equal: the same elements in the same order
// with the same names, texts and attributes.

#include "FuzzSupport.h"
#include "Xml/GenericDS.h"

#include <QDomElement>
#include <QStringList>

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
    QDomElement node() const { return element(); }
};

// The tree in document order, one line per element, walked without recursion.
QStringList outline(const kivui::GenericDS& root)
{
    QStringList lines;
    QVector<QPair<kivui::GenericDS, int>> stack { { root, 0 } };
    while (!stack.isEmpty()) {
        const QPair<kivui::GenericDS, int> top = stack.takeLast();
        FuzzSupport::check(top.second < kivui::GenericDS::MaxDepth, "a tree nested deeper than the reader's maximum");
        const Handle handle(top.first);
        QStringList attributes;
        const QDomNamedNodeMap map = handle.node().attributes();
        for (int i = 0; i < map.count(); ++i)
            attributes << map.item(i).nodeName() + QLatin1Char('=') + map.item(i).nodeValue();
        attributes.sort();
        lines << QString(top.second, QLatin1Char(' ')) + handle.GetName() + QLatin1Char('[')
                + attributes.join(QLatin1Char(',')) + QStringLiteral("]=") + handle.GetValue();
        const QVector<kivui::GenericDS> children = handle.GetChildren();
        FuzzSupport::check(children.size() == handle.GetChildrenCount(), "children counted differently");
        for (int i = children.size() - 1; i >= 0; --i)
            stack.append({ children.at(i), top.second + 1 });
    }
    return lines;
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
    const QStringList before = outline(tree);
    const bool written = tree.SaveXML(saved);
    if (!wellFormed || !written)
        return 0;

    kivui::GenericDS back;
    bool backWellFormed = false;
    FuzzSupport::check(back.loadXML(saved, &backWellFormed), "saved file unreadable");
    FuzzSupport::check(backWellFormed, "saved file not well-formed");
    FuzzSupport::check(outline(back) == before, "saved tree differs");
    return 0;
}

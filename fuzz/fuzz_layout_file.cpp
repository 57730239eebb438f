// The video-window layout file: whatever a file holds, the tree its reader
// loads is nested no deeper than the reader's maximum, the arrangement
// manager reads it and arranges every layout it read on a wall of windows;
// its registry holds each split type once, in the order of the type's last
// entry; the grid editor's reader keeps only the user-defined types; and a
// save-as either refuses (a file that does not parse whole is left byte for
// byte) or writes a file that reads back as the old one, without the
// target's entries, plus the copy under the target, or refuses and leaves
// the file as it was. Run with -max_len past the reader's limit and the
// seeds near it (scripts/fuzz.sh does), so that save-as crosses it.

#include "Core/Helpers.h"
#include "FuzzSupport.h"
#include "WidgetLayout/LayoutElementConfig.h"
#include "WidgetLayout/LayoutElementMgr.h"
#include "WidgetLayout/LayoutFile_p.h"
#include "WidgetLayout/WidgetLayoutMgr.h"
#include "Xml/GenericDS.h"

#include <QApplication>
#include <QFileInfo>
#include <QSet>
#include <QWidget>

namespace {

using kivui::LayoutElementConfig;
using kivui::LayoutElementMgr;
using kivui::LayoutFile;
using Split = kivui::struSplitTypeData::SplitType;

const Split Target = kivui::struSplitTypeData::UserDefined3;

// The windows the manager arranges; made once, reused by every input.
struct Wall
{
    Wall()
    {
        for (int i = 0; i < 6; ++i)
            windows.append(new QWidget(&container));
    }
    QWidget container;
    QList<QWidget*> windows;
};

bool sameElements(const LayoutElementConfig& a, const LayoutElementConfig& b)
{
    if (a.m_vecElementItems.size() != b.m_vecElementItems.size())
        return false;
    for (int i = 0; i < a.m_vecElementItems.size(); ++i) {
        const kivui::struLayoutElementData& x = a.m_vecElementItems.at(i);
        const kivui::struLayoutElementData& y = b.m_vecElementItems.at(i);
        if (x.strType != y.strType || x.iId != y.iId || x.iRow != y.iRow || x.iColumn != y.iColumn
            || x.iRowSpan != y.iRowSpan || x.iColumnSpan != y.iColumnSpan)
            return false;
    }
    return true;
}

bool sameDefinition(const LayoutElementConfig& a, const LayoutElementConfig& b)
{
    return a.m_strLayoutName == b.m_strLayoutName && a.m_eLayoutSplitType == b.m_eLayoutSplitType
        && a.m_iLayoutWndCount == b.m_iLayoutWndCount && a.m_strLayoutRowstretch == b.m_strLayoutRowstretch
        && a.m_strLayoutColumnstretch == b.m_strLayoutColumnstretch && sameElements(a, b);
}

void checkRegistry(const LayoutElementMgr& registry)
{
    const QVector<Split>& order = registry.m_vecSplitTypeOrder;
    FuzzSupport::check(order.size() == registry.m_mapElementConfig.size(), "order and map differ in size");
    QSet<Split> seen;
    for (Split type : order) {
        FuzzSupport::check(!seen.contains(type), "a type twice in the order");
        seen.insert(type);
        const LayoutElementConfig* config = registry.m_mapElementConfig.value(type, nullptr);
        FuzzSupport::check(config && config->m_eLayoutSplitType == type, "a type held under another key");
    }
}

// Every layout the manager read, arranged; its questions answered.
void arrangeEach(kivui::WidgetLayoutMgr& manager, const LayoutElementMgr& registry, Wall& wall)
{
    for (Split type : registry.m_vecSplitTypeOrder) {
        manager.ReLayout(type);
        for (int direction = kivui::WidgetLayoutMgr::Left; direction <= kivui::WidgetLayoutMgr::Down; ++direction)
            manager.GetWidget(wall.windows.at(0), kivui::WidgetLayoutMgr::Direction(direction));
        int rowSpan = 0;
        int columnSpan = 0;
        manager.GetWidgetSpan(wall.windows.at(1), rowSpan, columnSpan);
        manager.SwitchDisplay(0, 5);
        manager.ShowMaximized(2);
        manager.ShowNormal();
        manager.ResetSwitch();
    }
    manager.GetSuitableLayoutType(1, 64);
}

void checkSaveAs(const QString& input, const QString& copy, const LayoutElementMgr& before)
{
    if (before.m_vecSplitTypeOrder.isEmpty())
        return;
    kivui::GenericDS tree;
    bool wellFormed = false;
    const bool readable = tree.loadXML(input, &wellFormed) && wellFormed && !tree.GetName().isEmpty();
    FuzzSupport::checkDepth(tree);
    const QByteArray old = FuzzSupport::readFile(copy);

    kivui::WidgetLayoutMgr manager;
    manager.Load(input);
    const Split source = before.m_vecSplitTypeOrder.constFirst();
    const bool written = manager.CustomLayoutConfigSaveAs(source, Target, copy);
    if (!readable) {
        FuzzSupport::check(!written, "save-as wrote over a file that does not parse");
        FuzzSupport::check(FuzzSupport::readFile(copy) == old, "save-as changed a file that does not parse");
        return;
    }
    // Refused (the file would be too large for its reader, or a name would
    // not read back): the file stays as it was, and reads as before.
    if (!written) {
        FuzzSupport::check(FuzzSupport::readFile(copy) == old, "a refused save-as changed the file");
        return;
    }
    FuzzSupport::check(QFileInfo(copy).size() <= kivui::GenericDS::MaxDocumentSize, "saved past the reader's limit");

    LayoutElementMgr after;
    FuzzSupport::check(LayoutFile::Load(copy, after, LayoutFile::Entries::All), "saved file unreadable");
    checkRegistry(after);
    QVector<Split> expected;
    for (Split type : before.m_vecSplitTypeOrder) {
        if (uint(type) != uint(Target))
            expected.append(type);
    }
    expected.append(Target);
    FuzzSupport::check(after.m_vecSplitTypeOrder == expected, "the save-as changed the layouts' order");
    for (Split type : expected) {
        const LayoutElementConfig* was
            = type == Target ? before.m_mapElementConfig.value(source) : before.m_mapElementConfig.value(type);
        const LayoutElementConfig* is = after.m_mapElementConfig.value(type, nullptr);
        FuzzSupport::check(is, "a layout lost by the save-as");
        if (type == Target) {
            LayoutElementConfig renamed(*was);
            renamed.SetLayoutName(QString::number(int(Target)));
            renamed.SetLayoutSplitType(Target);
            FuzzSupport::check(sameDefinition(*is, renamed), "the copy differs from its source");
        } else {
            FuzzSupport::check(sameDefinition(*is, *was), "a layout changed by the save-as");
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzSupport::init<QApplication>();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Wall wall;
    const QDir& dir = FuzzSupport::scratch();
    const QString input = dir.filePath(QStringLiteral("layouts.xml"));
    const QString copy = dir.filePath(QStringLiteral("copy.xml"));
    const QByteArray bytes(reinterpret_cast<const char*>(data), int(size));
    FuzzSupport::writeFile(input, bytes);
    FuzzSupport::writeFile(copy, bytes);

    kivui::GenericDS tree;
    if (tree.loadXML(input))
        FuzzSupport::checkDepth(tree);

    LayoutElementMgr registry;
    if (!LayoutFile::Load(input, registry, LayoutFile::Entries::All))
        return 0;
    checkRegistry(registry);

    LayoutElementMgr custom;
    LayoutFile::Load(input, custom, LayoutFile::Entries::Configurable);
    checkRegistry(custom);
    for (Split type : custom.m_vecSplitTypeOrder)
        FuzzSupport::check(kivui::IsConfigurableCustomSplitType(type), "the editor kept a foreign type");

    kivui::WidgetLayoutMgr manager;
    manager.Init(input, &wall.container, wall.windows, kivui::struSplitTypeData::SplitNone);
    for (Split type : registry.m_vecSplitTypeOrder)
        FuzzSupport::check(manager.GetLayoutElementConfig(type), "the manager lost a layout");
    arrangeEach(manager, registry, wall);
    manager.Clear();

    checkSaveAs(input, copy, registry);
    return 0;
}

#ifndef KIVUI_MADEFOLDERS_P_H
#define KIVUI_MADEFOLDERS_P_H

#include <QString>
#include <QStringList>

namespace kivui {

// The folders a writer makes for a file before it knows the file can be
// written. Unless kept, they go again when the object ends, deepest first,
// each only while it is empty: a failed write leaves the folders as they
// were, and never takes away one that was there before or that something
// else has filled meanwhile. In the static library LumoraFiles, beside
// WholeFile.
class MadeFolders
{
public:
    MadeFolders() = default;
    ~MadeFolders();
    MadeFolders(const MadeFolders&) = delete;
    MadeFolders& operator=(const MadeFolders&) = delete;

    // Makes every missing folder of `path` (with the default permissions);
    // false, having taken away what it made, when one cannot be made.
    bool Make(const QString& path);
    // The folders made are the writer's now: they stay.
    void Keep();
    // The folders made and not yet kept or taken away, outermost first.
    QStringList Made() const { return m_made; }

private:
    void RemoveMade();

    QStringList m_made;
};

} // namespace kivui

#endif // KIVUI_MADEFOLDERS_P_H

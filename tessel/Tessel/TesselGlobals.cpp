/*
 * Path lookups go to the toolkit library, while the GUI codec and locale live here in file-local
 * state that the Init calls replace.
 */
#include "Tessel/TesselGlobals.h"

#include "Core/ToolkitGlobals.h"

#include <QTextCodec>

namespace Tessel {
namespace {

QTextCodec* pGuiTextCodec = nullptr;

QLocale& guiLocale()
{
    // As a function-local static, the system locale is read on first use rather than at static
    // initialisation.
    static QLocale locale = QLocale::system();
    return locale;
}

} // namespace

QString GetTargetPath()
{
    return kivui::GetTargetPath();
}

QString GetTargetPathFile(const QString& name)
{
    return kivui::GetTargetPathFile(name);
}

void InitGuiTextCodec(QTextCodec* codec)
{
    pGuiTextCodec = codec;
}

QTextCodec* GetGuiTextCodec()
{
    // Passing null to InitGuiTextCodec brings back the locale codec.
    return pGuiTextCodec ? pGuiTextCodec : QTextCodec::codecForLocale();
}

void InitGuiLocale(const QLocale& locale)
{
    guiLocale() = locale;
}

QLocale GetGuiLocale()
{
    return guiLocale();
}

} // namespace Tessel

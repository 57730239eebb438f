/*
 * Gives a test the program's messages and font, the font kept until the ProgramFont goes.
 */
#include "TestSupport/StovixLanguage.h"

#include "Services/FontSubstitutes.h"
#include "Services/ToolsApplication.h"

#include <QApplication>
#include <QTranslator>

namespace TestSupport {

bool installMessages(QTranslator& translator, const QString& file, const QString& folder)
{
    // An empty file name asks for no messages and counts as success.
    return file.isEmpty() || (translator.load(file, folder) && QCoreApplication::installTranslator(&translator));
}

ProgramFont::ProgramFont()
    : m_saved(QApplication::font())
{
    kiv::InstallFontSubstitutes();
    QApplication::setFont(kiv::ToolsApplication::programFont(QStringLiteral("Microsoft YaHei")));
}

ProgramFont::~ProgramFont()
{
    QApplication::setFont(m_saved);
}

} // namespace TestSupport

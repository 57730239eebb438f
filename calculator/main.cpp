#include "Services/ToolsApplication.h"
#include "StovixLogging.h"
#include "StovixMainPage/MainWindowPlacement.h"
#include "StovixMainPage/StovixMainPage.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QObject>

#include <memory>

int main(int argc, char** argv)
{
    // Translated before any translator is installed: the source text.
    const QString applicationId = QObject::tr("Stovix");
    kiv::ToolsApplication app(applicationId, argc, argv);
    QCoreApplication::setApplicationName(applicationId);
    QCoreApplication::addLibraryPath(QDir::toNativeSeparators(QCoreApplication::applicationDirPath())
        + QDir::separator() + QStringLiteral("plugins"));

    // Another instance runs, or the user declined a small screen: the
    // application object has already said so.
    if (!app.initialize()) {
        QCoreApplication::exit(0);
        return -1;
    }

    auto window = std::make_unique<StovixMainPage>();
    window->initConnections();

    const NM_Stovix::MainWindowPlacement placement
        = NM_Stovix::MainWindowPlacement::forPrimaryScreen(window->contentWidth());
    window->resize(placement.size);
    if (placement.moved)
        window->move(placement.position);
    qCDebug(lcStovixMainWindow) << "width = " << placement.size.width();

    window->show();
    const int exitCode = QCoreApplication::exec();
    window.reset();
    return exitCode;
}

// Runs the program's start-up as its entry point does and reports what came
// of it, one "key|value" line each, for tst_startup. Modal dialogs of the
// start-up are reported and answered as the command line says.
//
//   startup_probe <id> [accept|reject|close] [stay]

#include "Services/LanaguageManager.h"
#include "Services/ToolsApplication.h"

#include "Tessel/TesselGlobals.h"

#include <QAbstractButton>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QLabel>
#include <QPointer>
#include <QStyle>
#include <QTextCodec>
#include <QTimer>

#include <cstdio>
#include <iostream>
#include <string>

namespace {

// Each report is written as one UTF-8 line and flushed at once, so the reading process sees lines
// in order, even if the probe then blocks waiting on stdin.
void report(const QString& key, const QString& value)
{
    std::fputs((key + QLatin1Char('|') + value + QLatin1Char('\n')).toUtf8().constData(), stdout);
    std::fflush(stdout);
}

// A button that exists but is hidden counts as absent.
QAbstractButton* visibleButton(QWidget* dialog, const char* name)
{
    auto* button = dialog->findChild<QAbstractButton*>(QLatin1String(name));
    return button && button->isVisible() ? button : nullptr;
}

// Reports the dialog's name, title, size, message text, visible buttons and the resolved message
// font as one '|'-joined value. It then clicks the chosen button, falls back to the close button,
// and closes the dialog when neither is visible.
void answer(QWidget* dialog, const QString& how)
{
    const QLabel* text = dialog->findChild<QLabel*>(QStringLiteral("m_labelNULL"));
    QStringList buttons;
    for (const char* name : { "btnClose", "btnConfirm", "btnCancel" }) {
        if (visibleButton(dialog, name))
            buttons << QLatin1String(name);
    }
    report(QStringLiteral("dialog"),
        QStringList { dialog->objectName(), dialog->windowTitle(),
            QStringLiteral("%1x%2").arg(dialog->width()).arg(dialog->height()), text ? text->text() : QString(),
            buttons.join(QLatin1Char(',')), text ? QFontInfo(text->font()).family() : QString() }
            .join(QLatin1Char('|')));

    // Any other word, "close" included, picks the close button; "reject" without a visible cancel
    // button also ends at close.
    const char* choice = how == QLatin1String("accept") ? "btnConfirm"
        : how == QLatin1String("reject")                ? "btnCancel"
                                                        : "btnClose";
    QAbstractButton* button = visibleButton(dialog, choice);
    if (!button)
        button = visibleButton(dialog, "btnClose");
    if (button)
        button->click();
    else
        dialog->close();
}

} // namespace

int main(int argc, char** argv)
{
    // Without arguments the probe uses its own name as the id and accepts every dialog.
    const QString id = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("startup_probe");
    const QString how = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral("accept");
    const bool stay = argc > 3 && std::string(argv[3]) == "stay";

    // As the program's entry point: the application object, then the
    // "plugins" folder beside the executable on the library path.
    kiv::ToolsApplication app(id, argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Stovix"));
    QCoreApplication::addLibraryPath(QDir::toNativeSeparators(QCoreApplication::applicationDirPath())
        + QDir::separator() + QStringLiteral("plugins"));

    // The QPointer becomes null when the answered dialog is destroyed, and it keeps one dialog
    // from being answered again on later ticks.
    QPointer<QWidget> answered;
    QTimer watcher;
    watcher.setInterval(10);
    // The timer keeps firing inside any modal dialog's event loop started by initialize, so
    // dialogs are answered while initialize is still blocked.
    QObject::connect(&watcher, &QTimer::timeout, [&]() {
        QWidget* dialog = QApplication::activeModalWidget();
        if (dialog && dialog != answered && dialog->isVisible()) {
            answered = dialog;
            answer(dialog, how);
        }
    });
    watcher.start();

    const bool ok = app.initialize();
    // Stopping here leaves any dialog shown after start-up unanswered.
    watcher.stop();

    report(QStringLiteral("initialize"), QString::number(ok));
    report(QStringLiteral("language"), QString::number(kiv::LanaguageManager::Instance()->getCurrentLanguage()));
    report(QStringLiteral("locale"), kiv::LanaguageManager::Instance()->getLocale().name());
    report(QStringLiteral("systemLocale"), QLocale().name());
    report(QStringLiteral("tesselLocale"), Tessel::GetGuiLocale().name());
    report(QStringLiteral("tesselCodec"), QString::fromLatin1(Tessel::GetGuiTextCodec()->name()));
    report(QStringLiteral("font"),
        QStringLiteral("%1|%2|%3")
            .arg(QApplication::font().family())
            .arg(QApplication::font().pointSize())
            .arg(QFontInfo(QApplication::font()).family()));
    // Only the length of the style sheet is reported, not its content.
    report(QStringLiteral("styleSheet"), QString::number(app.styleSheet().size()));
    // Without its style sheet the application shows the style beneath it.
    app.setStyleSheet(QString());
    report(QStringLiteral("style"), QString::fromLatin1(QApplication::style()->metaObject()->className()));
    report(QStringLiteral("windowIcon"),
        QApplication::windowIcon().isNull() ? QStringLiteral("none") : QStringLiteral("set"));
    report(QStringLiteral("skinPicture"),
        QString::number(QFile::exists(QStringLiteral(":/kivui/complex/Images/System/Complex/calculate.png"))));
    // Each lookup shows whether the application's translations and the Qt translations were
    // loaded: a loaded catalogue returns translated text.
    report(QStringLiteral("text"), QCoreApplication::translate("UpdateDialog", "Import Templete"));
    report(QStringLiteral("qtText"), QCoreApplication::translate("QFileDialog", "Open"));

    // With "stay", the probe prints "ready" and then waits for one line on stdin, keeping the
    // process alive until the parent writes a line or closes the pipe.
    if (ok && stay) {
        report(QStringLiteral("ready"), id);
        std::string line;
        std::getline(std::cin, line);
    }
    // A failed initialize exits with -1 after all reports have been written.
    return ok ? 0 : -1;
}

#include "StovixDialogs/AboutDialog.h"

#include "Services/ConfigureManager.h"
#include "Services/DesktopServices.h"
#include "Services/HintDialog.h"

#include "About/BuildDate.h"
#include "Dialogs/BaseDialog.h"
#include "StovixLogging.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>

AboutDialog::AboutDialog(QObject* parent)
    : kivui::DialogAbout(parent)
{
    // The calculator's panel shows its name and version without the
    // toolkit's "Name: " and "Version: " prefixes, and the name as tool tip.
    const QString name = tr("Quarvel");
    if (auto* label = getContentWidget()->findChild<QLabel*>(QStringLiteral("m_labNameValue"))) {
        label->setText(name);
        label->setToolTip(name);
    }
    setConerText(tr("User Help"));
    // The date this program was built, not the toolkit.
    const QString version = tr("v1.0.0.3build") + QString::number(kivui::GetBuildDate(QStringLiteral(__DATE__)));
    if (auto* label = getContentWidget()->findChild<QLabel*>(QStringLiteral("m_labVersionValue")))
        label->setText(version);
    connect(this, &kivui::DialogAbout::signalConerBtnClicked, this, &AboutDialog::onGetHelp);

    setBottomBtnsVisible(true);
    setBtn1Visible(false);
    setBtn2Visible(true);
    SetBtn2Text(tr("Open Source License"));
    connect(this, &kivui::DialogAbout::siganlBtn2Clicked, this, &AboutDialog::onGetOpenSourceLicense);
}

AboutDialog::~AboutDialog() = default;

QString AboutDialog::helpPath(unsigned int language)
{
    const QString folder = QCoreApplication::applicationDirPath();
    // One manual serves English and Chinese; other languages get the folder.
    if (language == kiv::TranslationLanguage::English || language == kiv::TranslationLanguage::Chinese)
        return folder + QStringLiteral("/help.pdf");
    return folder;
}

QString AboutDialog::licensePath()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/Open Source Software Licenses");
}

bool AboutDialog::onGetHelp()
{
    const QString path = helpPath(kiv::ConfigureManager::Instance()->getCurrentLanguage());
    if (kiv::DesktopServices::openLocalPath(path)) {
        refreshAction();
        return true;
    }
    qCDebug(lcStovixDialogs).noquote() << "cannot open" << QUrl::fromLocalFile(path).toString();
    // A manual that is there but that the desktop has no program for is not
    // "not found": the hint says so and names the file, which the user can
    // then open some other way. Where help is the program folder, the hint
    // names the folder.
    const QFileInfo target(path);
    if (target.isDir())
        showHint(tr("The program folder could not be opened: %1").arg(wrappablePath(path)));
    else if (target.exists())
        showHint(tr("The user manual could not be opened: %1").arg(wrappablePath(path)));
    else
        showHint(tr("No user manual found."));
    return false;
}

void AboutDialog::onGetOpenSourceLicense()
{
    if (kiv::DesktopServices::openLocalPath(licensePath()))
        return;
    showHint(tr("Open Open Source Software Licenses file directory failed."));
    refreshAction();
}

QString AboutDialog::wrappablePath(const QString& path)
{
    // A path holds no blank to wrap at: a zero-width space after each
    // separator lets the hint wrap it at the dialog's width, and a word joiner
    // keeps the leading separator with the first folder's name.
    const QChar separator = QDir::separator();
    QString shown = QDir::toNativeSeparators(path);
    shown.replace(separator, QString(separator) + QChar(0x200B));
    if (shown.startsWith(separator))
        shown[1] = QChar(0x2060);
    return shown;
}

void AboutDialog::showHint(const QString& message)
{
    const auto hint = kiv::CreateHintDialog(kiv::HintKind::Hint, tr("Hint"), message, QSize(350, 220));
    if (const QWidget* window = ownerWindow())
        kiv::CentreOverWindow(hint.get(), window);
    emit signalCover();
    hint->exec();
    emit signalDiscover();
}

QWidget* AboutDialog::ownerWindow() const
{
    // The menu that holds the panel is a window of its own; its parent is in
    // the window the menu belongs to.
    const QList<QWidget*> holders = associatedWidgets();
    for (const QWidget* holder : holders) {
        if (QWidget* parent = holder->parentWidget())
            return parent->window();
    }
    return nullptr;
}

// Hiding and showing the action again lets the menu that holds it lay it out
// afresh after the desktop or a hint took the focus.
void AboutDialog::refreshAction()
{
    setVisible(false);
    setVisible(true);
}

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
#include <QTextBoundaryFinder>
#include <QUrl>

#include <algorithm>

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
        showPathHint(tr("The program folder could not be opened: %1"), path);
    else if (target.exists())
        showPathHint(tr("The user manual could not be opened: %1"), path);
    else
        showHint(tr("No user manual found."));
    return false;
}

void AboutDialog::onGetOpenSourceLicense()
{
    const QString path = licensePath();
    if (kiv::DesktopServices::openLocalPath(path))
        return;
    qCDebug(lcStovixDialogs).noquote() << "cannot open" << QUrl::fromLocalFile(path).toString();
    // Named like the manual, so the user can look for it or open it another way.
    showPathHint(tr("The folder of open-source licences could not be opened: %1"), path);
    refreshAction();
}

namespace {

const QChar ZeroWidthSpace(0x200B);
const QChar WordJoiner(0x2060);
const QChar NoBreakSpace(0x00A0);

// `name` in one piece: a line may break at none of its blanks, hyphens or
// (in Chinese) between its characters.
QString unbreakable(QString name)
{
    name.replace(QLatin1Char(' '), NoBreakSpace);
    QTextBoundaryFinder finder(QTextBoundaryFinder::Line, name);
    QVector<int> breaks;
    for (int at = finder.toNextBoundary(); at > 0 && at < name.size(); at = finder.toNextBoundary())
        breaks.append(at);
    for (int i = breaks.size(); i-- > 0;)
        name.insert(breaks.at(i), WordJoiner);
    return name;
}

} // namespace

QString AboutDialog::wrappablePath(const QString& path)
{
    // A line breaks only after a separator: a zero-width space after each
    // lets the hint wrap the path at the dialog's width, a word joiner keeps
    // the leading separator with the first folder's name, and the names
    // themselves do not break.
    const QChar separator = QDir::separator();
    QStringList names = QDir::toNativeSeparators(path).split(separator);
    for (QString& name : names)
        name = unbreakable(name);
    QString shown = names.join(QString(separator) + ZeroWidthSpace);
    if (shown.startsWith(separator) && shown.size() > 1)
        shown[1] = WordJoiner;
    return shown;
}

QString AboutDialog::elidedPath(const QString& path, int count)
{
    const QChar separator = QDir::separator();
    QStringList names = QDir::toNativeSeparators(path).split(separator);
    // The first folder (after a leading separator) and the last name stay.
    const int first = names.value(0).isEmpty() ? 2 : 1;
    const int middle = names.size() - 1 - first;
    if (count <= 0 || middle <= 0)
        return QDir::toNativeSeparators(path);
    count = std::min(count, middle);
    const int from = first + (middle - count) / 2;
    names.erase(names.begin() + from, names.begin() + from + count);
    names.insert(from, QString(QChar(0x2026)));
    return names.join(separator);
}

void AboutDialog::showHint(const QString& message)
{
    const auto hint = kiv::CreateHintDialog(kiv::HintKind::Hint, tr("Hint"), message, QSize(350, 220));
    runHint(hint.get());
}

std::unique_ptr<kivui::BaseDialog> AboutDialog::createPathHint(
    const QString& message, const QString& path, const QSize& room)
{
    auto hint
        = kiv::CreateHintDialog(kiv::HintKind::Hint, tr("Hint"), message.arg(wrappablePath(path)), QSize(350, 220));
    for (int dropped = 1; !kiv::FitHintToMessage(hint.get(), room); ++dropped) {
        const QString shorter = elidedPath(path, dropped);
        if (shorter == elidedPath(path, dropped - 1))
            break; // nothing left to take out
        hint->setDefaultText(message.arg(wrappablePath(shorter)));
    }
    return hint;
}

void AboutDialog::showPathHint(const QString& message, const QString& path)
{
    const auto hint = createPathHint(message, path, kiv::HintRoom(ownerWindow()));
    runHint(hint.get());
}

void AboutDialog::runHint(kivui::BaseDialog* hint)
{
    if (const QWidget* window = ownerWindow())
        kiv::CentreOverWindow(hint, window);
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

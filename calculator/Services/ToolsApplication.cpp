#include "Services/ToolsApplication.h"

#include "Services/Configure.h"
#include "Services/ConfigureManager.h"
#include "Services/FontSubstitutes.h"
#include "Services/HintDialog.h"
#include "Services/LanaguageManager.h"
#include "Services/SkinPluginSearch.h"

#include "Dialogs/BaseDialog.h"
#include "StovixLogging.h"
#include "Tessel/CFile.h"
#include "Tessel/TesselGlobals.h"

#include <QDir>
#include <QFont>
#include <QHelpEvent>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QStyle>
#include <QStyleFactory>
#include <QTextCodec>
#include <QTextDocument>
#include <QToolTip>
#include <QtDebug>

namespace kiv {
namespace {

const QString DefaultSkin = QStringLiteral("CommonSkin");
const QString TesselSheetFolder = QStringLiteral(":/Tavrin/Qss/Qss/Tessel/");
const QString ProgramSheet = QStringLiteral(":/Tavrin/Qss/Qss/Stovix/Stovix.qss");
const QString WindowIcon = QStringLiteral(":/kivui/complex/Images/System/Complex/calculate.png");

const int MinimumScreenWidth = 1024;
const int MinimumScreenHeight = 768;

// `text`, shown by `widget`, as its tool tip. The tool tip takes whatever
// looks like markup for rich text; only a label that shows its text as rich
// text gets it so, other texts (names typed by the user or read from the
// reference files among them) are shown as written.
QString toolTipFor(const QObject* widget, const QString& text)
{
    if (!Qt::mightBeRichText(text))
        return text;
    if (const auto* label = qobject_cast<const QLabel*>(widget)) {
        if (label->textFormat() == Qt::RichText || label->textFormat() == Qt::AutoText)
            return text;
    }
    // Rich text that reads as the plain text, on one line like a plain tip.
    return QStringLiteral("<p style=\"white-space:nowrap\">%1</p>").arg(text.toHtmlEscaped());
}

} // namespace

ToolsApplication::ToolsApplication(const QString& applicationId, int& argc, char** argv)
    : SharedTools::QtSingleApplication(applicationId, argc, argv)
{
}

ToolsApplication::~ToolsApplication() = default;

bool ToolsApplication::initialize()
{
    loadConfigFile();
    loadFont();
    loadSkin();
    loadStyle();
    initializeGuiToolkit();

    if (isRunning(-1)) {
        showAlreadyRunningHint();
        return false;
    }
    if (!legalResolution())
        // A user who starts on a small screen anyway gets no window icon.
        return askToStartOnSmallScreen();

    QApplication::setWindowIcon(QIcon(WindowIcon));
    return true;
}

void ToolsApplication::initializeGuiToolkit()
{
    Tessel::InitGuiTextCodec(QTextCodec::codecForLocale());
    loadTranslator();
    Tessel::InitGuiLocale(LanaguageManager::Instance()->getLocale());
}

void ToolsApplication::release() { }

void ToolsApplication::releaseGuiToolkit() { }

bool ToolsApplication::legalResolution(const QList<QRect>& screenGeometries)
{
    bool wideEnough = false;
    bool highEnough = false;
    for (const QRect& geometry : screenGeometries) {
        // The right and bottom edges, not the size: a screen placed right of
        // or below another counts with its offset.
        wideEnough = wideEnough || geometry.right() + 1 >= MinimumScreenWidth;
        highEnough = highEnough || geometry.bottom() + 1 >= MinimumScreenHeight;
    }
    return wideEnough && highEnough;
}

bool ToolsApplication::legalResolution() const
{
    QList<QRect> geometries;
    const QList<QScreen*> screens = QGuiApplication::screens();
    for (const QScreen* screen : screens)
        geometries.append(screen->geometry());
    return legalResolution(geometries);
}

bool ToolsApplication::notify(QObject* receiver, QEvent* event)
{
    switch (event->type()) {
    case QEvent::ApplicationFontChange:
        return true;
    case QEvent::ToolTip:
        if (receiver && !receiver->property("toolTip").isNull() && !qobject_cast<QLineEdit*>(receiver)) {
            const QPoint position = static_cast<QHelpEvent*>(event)->globalPos();
            // A widget's own tool tip wins: it may say more than the text
            // (why a button is off, the whole of a cut text). A widget that
            // set an empty one shows its text, or its current text.
            for (const char* name : { "toolTip", "text", "currentText" }) {
                const QVariant text = receiver->property(name);
                if (!text.isNull() && !text.toString().isEmpty()) {
                    QToolTip::showText(position, toolTipFor(receiver, text.toString()));
                    return true;
                }
            }
        }
        break;
    default:
        break;
    }

    // Nothing of ours throws; this only keeps an exception from a handler
    // elsewhere from unwinding through the event loop.
    try {
        return QtSingleApplication::notify(receiver, event);
    } catch (...) {
        qCWarning(lcStovixServices) << "an exception left the handling of event" << event->type();
        return false;
    }
}

QFont ToolsApplication::programFont(const QString& family)
{
    QFont font(family, 12);
    font.setStyleHint(QFont::SansSerif, QFont::PreferAntialias);
    return font;
}

QString ToolsApplication::programStyleSheet()
{
    // Name order, so that which rule wins never depends on the listing.
    const QStringList sheets = QDir(TesselSheetFolder).entryList(QDir::Files, QDir::Name);
    return Tessel::CFile::ReadAll(sheets, TesselSheetFolder) + Tessel::CFile::ReadAll(ProgramSheet);
}

void ToolsApplication::loadConfigFile()
{
    // A missing file leaves every setting at its default.
    ConfigureManager::Instance()->load(Tessel::GetTargetPathFile(ConfigureManager::FileName));
}

void ToolsApplication::loadFont()
{
    InstallFontSubstitutes();
    QApplication::setFont(programFont(QStringLiteral("Microsoft YaHei")));
}

void ToolsApplication::loadSkin()
{
    QString name = DefaultSkin;
    if (const Configure* skin = ConfigureManager::Instance()->getConfigure(ConfigureManager::Skin))
        name = skin->value();

    if (Tessel::CPluginFactory::Load<Tavrin::ISkinPlugin*>(name, SkinLoader::SkinFolder()))
        qCDebug(lcStovixServices, "[Tool]LoadSkin = %s Success", name.toLatin1().constData());
    else
        qCWarning(lcStovixServices, "[Tool]LoadSkin = %s failed", name.toLatin1().constData());
}

void ToolsApplication::loadStyle()
{
    if (QStyle* style = QStyleFactory::create(QStringLiteral("CommonStyle")))
        QApplication::setStyle(style);
    else
        qCDebug(lcStovixServices, "[ToolsApplication::loadStyle]The CommonStyle does not exist.");
    setStyleSheet(programStyleSheet());
}

void ToolsApplication::loadTranslator()
{
    switch (LanaguageManager::Instance()->getCurrentLanguage()) {
    case TranslationLanguage::Thai:
        QApplication::setFont(programFont(QStringLiteral("Tahoma")));
        break;
    case TranslationLanguage::Korean:
        QApplication::setFont(programFont(QStringLiteral("Batang")));
        break;
    default:
        break;
    }
}

void ToolsApplication::showAlreadyRunningHint()
{
    const auto hint = CreateHintDialog(HintKind::Hint, tr("Hint"), tr("Stovix is already running."), QSize(400, 256));
    hint->exec();
}

bool ToolsApplication::askToStartOnSmallScreen()
{
    const auto question = CreateHintDialog(HintKind::Question, tr("Hint"),
        tr("Display resolution less than 1024*768,are you sure to start the program?"), QSize(400, 256));
    return question->exec() == QDialog::Accepted;
}

} // namespace kiv

/*
 * Holds the toolkit's process-wide text codec and calendar locale in file-level state set when the
 * library loads, and routes text conversion through them. A conversion takes an explicit codec
 * first, then the stored one, then the locale's, so it has a codec even after the stored one is
 * cleared. Path helpers build on the executable's folder, and pictures load through the global
 * pixmap cache.
 */
#include "Core/ToolkitGlobals.h"

#include "Core/CodecText_p.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QImage>
#include <QMimeData>
#include <QPixmapCache>
#include <QTextCodec>
#include <QUrl>

namespace kivui {
namespace {

// Not owned; null until the load-time initializer runs, or after InitGuiTextCodec(nullptr).
QTextCodec* pGuiTextCodec = nullptr;

QLocale& guiLocale()
{
    // A function-local static, created on first use, so the load-time initializer can reach it
    // without depending on the order of static initialization.
    static QLocale localeGuiModule = QLocale::system();
    return localeGuiModule;
}

// Library load: the toolkit starts with the system's codec and locale.
void initToolkitGlobals()
{
    pGuiTextCodec = QTextCodec::codecForLocale();
    guiLocale() = QLocale::system();
}
// Registers the initializer to run while the library's static objects are constructed.
Q_CONSTRUCTOR_FUNCTION(initToolkitGlobals)

QTextCodec* codecOrGui(QTextCodec* codec)
{
    if (codec)
        return codec;
    // GetGuiTextCodec can return null, but a conversion then falls back to the locale's codec.
    return pGuiTextCodec ? pGuiTextCodec : QTextCodec::codecForLocale();
}

} // namespace

void InitGuiTextCodec(QTextCodec* codec)
{
    pGuiTextCodec = codec;
}

QTextCodec* GetGuiTextCodec()
{
    return pGuiTextCodec;
}

void InitGuiLocale(const QLocale& locale)
{
    guiLocale() = locale;
}

QLocale GetGuiLocale()
{
    return guiLocale();
}

QString ConvertToUnicode(const char* data, QTextCodec* codec)
{
    return codecOrGui(codec)->toUnicode(data);
}

QByteArray ConvertFromUnicode(const QString& text, QTextCodec* codec)
{
    return EncodeText(codecOrGui(codec), text);
}

QString GetTargetPath()
{
    return QCoreApplication::applicationDirPath() + QLatin1Char('/');
}

QString GetTargetPathFile(const QString& path)
{
    // QFileInfo decides what is relative: "data/a.xml" becomes the executable's folder plus
    // data/a.xml, while "/tmp/a" stays as it is.
    if (QFileInfo(path).isRelative())
        return GetTargetPath() + path;
    return path;
}

QString GetResources()
{
    return GetTargetPath() + QStringLiteral("../Resources/");
}

QPixmap QStringCovertPixmap(const QString& path)
{
    QPixmap pixmap;
    if (QPixmapCache::find(path, &pixmap))
        return pixmap;
    const QImage image(path);
    pixmap = QPixmap::fromImage(image, Qt::OrderedDither | Qt::OrderedAlphaDither);
    // A failed load is not cached, so a missing file is read again on every call and a file that
    // appears later is picked up.
    if (!pixmap.isNull())
        QPixmapCache::insert(path, pixmap);
    return pixmap;
}

QStringList GetDragFiles(const QMimeData* mimeData)
{
    QStringList files;
    if (!mimeData)
        return files;
    const QList<QUrl> urls = mimeData->urls();
    for (const QUrl& url : urls) {
        const QString local = url.toLocalFile();
        // toLocalFile gives an empty string for a URL that is not a local file, which drops it.
        if (!local.isEmpty())
            files.append(local);
    }
    return files;
}

} // namespace kivui

#ifndef STOVIX_TESTSUPPORT_H
#define STOVIX_TESTSUPPORT_H

// Small helpers the calculator's test programs share; include it with
// #include "../common/StovixTestSupport.h".

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QObject>
#include <QString>
#include <QTextDocument>
#include <QWidget>

namespace StovixTest {

// The descendant of `parent` named `name`, or null with a warning that names it.
template <typename T = QWidget> T* child(const QObject* parent, const char* name)
{
    T* found = parent->findChild<T*>(QLatin1String(name));
    if (!found)
        qWarning("no child %s", name);
    return found;
}

// What a label shows, markup rendered, blanks simplified.
inline QString plainText(const QLabel* label)
{
    QTextDocument doc;
    doc.setHtml(label->text());
    return doc.toPlainText().simplified();
}

// Writes `data` to `path`, making its folder when needed.
inline bool writeFile(const QString& path, const QByteArray& data)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}

// The contents of `path`; empty when it cannot be read.
inline QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace StovixTest

#endif // STOVIX_TESTSUPPORT_H

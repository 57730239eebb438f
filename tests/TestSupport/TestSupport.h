#ifndef TESTSUPPORT_TESTSUPPORT_H
#define TESTSUPPORT_TESTSUPPORT_H

// Small helpers the test programs and benchmarks share, from the library
// TestSupport (Qt only; the program's record builders are in StovixRecords.h).

#include <QByteArray>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTextDocument>
#include <QWidget>

#include <functional>

namespace TestSupport {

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

// The texts of every entry of `combo`, in order.
QStringList comboTexts(const QComboBox* combo);

// The shortest of `repetitions` runs of `work`, in milliseconds.
double minimumMs(int repetitions, const std::function<void()>& work);

} // namespace TestSupport

#endif // TESTSUPPORT_TESTSUPPORT_H
